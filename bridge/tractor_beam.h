// The tractor beam. For now only letting go of the vessel in tow, which the
// shields (raising shield 3 cuts the beam) and a damaged beam both do.
#pragma once

class CBridge;

// The vessel in tow is let go: inside the quadrant it becomes a contact
// again, an armed Krellan elsewhere is counted in its quadrant again, and
// anything else is gone for good.
void ReleaseTow(CBridge& bridge);
