// The host's transport interfaces, in the host's table order. Ticks: 960000 to the quarter note.
#pragma once

#include "AAX_Enums.h"
#include "ACFUnknown.h"

class AAX_IACFTransport : public IACFUnknown
{
public:
    virtual AAX_Result AAX_HOSTCALL GetCurrentTempo(double* tempo) = 0;
    virtual AAX_Result AAX_HOSTCALL GetCurrentMeter(int32_t* numerator, int32_t* denominator) = 0;
    virtual AAX_Result AAX_HOSTCALL IsTransportPlaying(bool* isPlaying) = 0;
    virtual AAX_Result AAX_HOSTCALL GetCurrentTickPosition(int64_t* tickPosition) = 0;
    virtual AAX_Result AAX_HOSTCALL GetCurrentLoopPosition(bool* looping, int64_t* loopStartTick,
                                                           int64_t* loopEndTick) = 0;
    virtual AAX_Result AAX_HOSTCALL GetCurrentNativeSampleLocation(int64_t* sampleLocation) = 0;
    virtual AAX_Result AAX_HOSTCALL GetCustomTickPosition(int64_t* tickPosition, int64_t sampleLocation) = 0;
    virtual AAX_Result AAX_HOSTCALL GetBarBeatPosition(int32_t* bars, int32_t* beats, int64_t* displayTicks,
                                                       int64_t sampleLocation) = 0;
    virtual AAX_Result AAX_HOSTCALL TransportCall11(int32_t a) = 0;
    virtual AAX_Result AAX_HOSTCALL TransportCall12(int32_t a) = 0;

protected:
    ~AAX_IACFTransport() = default;
};

class AAX_IACFTransport_V2 : public AAX_IACFTransport
{
public:
    virtual AAX_Result AAX_HOSTCALL GetTimelineSelectionStartPosition(int64_t* sampleLocation) = 0;
    virtual AAX_Result AAX_HOSTCALL GetTimeCodeInfo(AAX_EFrameRate* frameRate, int32_t* offset) = 0;
    virtual AAX_Result AAX_HOSTCALL TransportCall15(int32_t a, int32_t b) = 0;
    virtual AAX_Result AAX_HOSTCALL TransportCall16(int32_t a) = 0;

protected:
    ~AAX_IACFTransport_V2() = default;
};
