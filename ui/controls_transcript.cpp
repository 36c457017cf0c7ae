/*
 * Keeps one process-wide sink in a function-local static and passes reports on only when it holds
 * a callable.
 */
#include "ui/controls_transcript.h"

ControlsTranscriptSink& ControlsTranscript() {
  static ControlsTranscriptSink sink;
  return sink;
}

void ReportControlText(std::string_view where, std::string_view text) {
  ControlsTranscriptSink& sink = ControlsTranscript();
  if (sink) sink(where, text);
}
