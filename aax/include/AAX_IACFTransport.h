// The host's transport interfaces, in the host's table order. Ticks: 960000 to the quarter note.
#pragma once

#include "AAX_Enums.h"
#include "ACFUnknown.h"

// Slots run from GetCurrentTempo at 3 to TransportCall12 at 12. Tick values are 64-bit; a 4/4 bar
// is 4 × 960000 = 3,840,000 ticks.
class AAX_IACFTransport : public IACFUnknown
{
public:
    virtual AAX_Result GetCurrentTempo(double* tempo) = 0;
    virtual AAX_Result GetCurrentMeter(int32_t* numerator, int32_t* denominator) = 0;
    virtual AAX_Result IsTransportPlaying(bool* isPlaying) = 0;
    virtual AAX_Result GetCurrentTickPosition(int64_t* tickPosition) = 0;
    // Writes the loop flag and both ends in ticks; a two-bar 4/4 loop from tick 0 would end at
    // 7,680,000.
    virtual AAX_Result GetCurrentLoopPosition(bool* looping, int64_t* loopStartTick,
                                              int64_t* loopEndTick) = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation(int64_t* sampleLocation) = 0;
    // Works from the given sampleLocation rather than the current position, and writes the ticks
    // through tickPosition.
    virtual AAX_Result GetCustomTickPosition(int64_t* tickPosition, int64_t sampleLocation) = 0;
    virtual AAX_Result GetBarBeatPosition(int32_t* bars, int32_t* beats, int64_t* displayTicks,
                                          int64_t sampleLocation) = 0;
    virtual AAX_Result TransportCall11(int32_t a) = 0;
    virtual AAX_Result TransportCall12(int32_t a) = 0;

protected:
    ~AAX_IACFTransport() = default;
};

// Continues at slot 13 with GetTimelineSelectionStartPosition.
class AAX_IACFTransport_V2 : public AAX_IACFTransport
{
public:
    virtual AAX_Result GetTimelineSelectionStartPosition(int64_t* sampleLocation) = 0;
    virtual AAX_Result GetTimeCodeInfo(AAX_EFrameRate* frameRate, int32_t* offset) = 0;
    virtual AAX_Result TransportCall15(int32_t a, int32_t b) = 0;
    virtual AAX_Result TransportCall16(int32_t a) = 0;

protected:
    ~AAX_IACFTransport_V2() = default;
};
