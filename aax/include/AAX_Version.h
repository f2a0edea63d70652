// Revision numbers of the host interface this library offers. The current revision is the low word
// of the version the library reports to the host. No revision at or after transport-state
// notifications is offered: with one, JUCE's wrapper would read the host's transport-state record,
// whose layout and notification type are not known here. JUCE then reads the transport itself and
// does not ask the host for transport-state notifications.
#pragma once

#define AAX_SDK_2p3p0_REVISION 0x00BF7300
#define AAX_SDK_2p3p1_REVISION 0x00BF7310
#define AAX_SDK_CURRENT_REVISION 0x00BF7318
