// AAX_VTransport wraps the host's transport: -20004 without the base interface, -20009 for the
// version-2 operations without version 2. A missing interface leaves every out-value untouched.
#pragma once

#include "AAX_IACFTransport.h"
#include "AAX_ITransport.h"
#include "CACFInterfacePtr.h"

class AAX_VTransport : public AAX_ITransport
{
public:
    // Explicit, so a raw IACFUnknown* is never converted into a transport implicitly.
    explicit AAX_VTransport(IACFUnknown* hostObject);

    // Every operation is const yet reaches the host, since CACFInterfacePtr::operator-> is const
    // and returns a non-const interface pointer.
    AAX_Result GetCurrentTempo(double* tempo) const override;
    AAX_Result GetCurrentMeter(int32_t* numerator, int32_t* denominator) const override;
    AAX_Result IsTransportPlaying(bool* isPlaying) const override;
    AAX_Result GetCurrentTickPosition(int64_t* tickPosition) const override;
    AAX_Result GetCurrentLoopPosition(bool* looping, int64_t* loopStartTick, int64_t* loopEndTick) const override;
    AAX_Result GetCurrentNativeSampleLocation(int64_t* sampleLocation) const override;
    // Here and in GetBarBeatPosition the out-values come first and the sample location, an input,
    // comes last.
    AAX_Result GetCustomTickPosition(int64_t* tickPosition, int64_t sampleLocation) const override;
    AAX_Result GetBarBeatPosition(int32_t* bars, int32_t* beats, int64_t* displayTicks,
                                  int64_t sampleLocation) const override;
    AAX_Result TransportCall11(int32_t a) const override;
    AAX_Result TransportCall12(int32_t a) const override;
    AAX_Result GetTimelineSelectionStartPosition(int64_t* sampleLocation) const override;
    AAX_Result GetTimeCodeInfo(AAX_EFrameRate* frameRate, int32_t* offset) const override;
    AAX_Result TransportCall15(int32_t a, int32_t b) const override;
    AAX_Result TransportCall16(int32_t a) const override;

private:
    CACFInterfacePtr<AAX_IACFTransport> mITransport;
    // Holders start null; operator-> on a null one throws the long 0x80000005, so each call
    // through it needs a bool test first.
    CACFInterfacePtr<AAX_IACFTransport_V2> mITransportV2;
};
