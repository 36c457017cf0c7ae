// Where the pop-up windows report the texts they show, so that a headless
// run's transcript also has what the panels and dials said. The main window
// sets it; when nobody has, the reports go nowhere.
#pragma once

#include <functional>
#include <string_view>

using ControlsTranscriptSink = std::function<void(std::string_view where, std::string_view text)>;

ControlsTranscriptSink& ControlsTranscript();

// Hands one text to the sink when there is one.
void ReportControlText(std::string_view where, std::string_view text);
