// Revision numbers of the host interface this library offers. The current revision is the low word
// of the version the library reports to the host; no revision at or after transport-state
// notifications is offered, so JUCE's wrapper reads the transport itself.
#pragma once

#define AAX_SDK_2p3p0_REVISION 0x00BF7300
#define AAX_SDK_2p3p1_REVISION 0x00BF7310
#define AAX_SDK_CURRENT_REVISION 0x00BF7318
