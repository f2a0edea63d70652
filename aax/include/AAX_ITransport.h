// AAX_ITransport: the host's transport as the plug-in reads it (tempo, meter, play state,
// positions in samples and in ticks, loop, timecode). Ticks: 960000 to the quarter note.
#pragma once

#include "AAX_Enums.h"

class AAX_ITransport
{
public:
    virtual ~AAX_ITransport() {}

    // Every getter is const and answers through its out-pointers, with an AAX_Result for the call
    // itself.
    virtual AAX_Result GetCurrentTempo(double* tempo) const = 0;
    virtual AAX_Result GetCurrentMeter(int32_t* numerator, int32_t* denominator) const = 0;
    virtual AAX_Result IsTransportPlaying(bool* isPlaying) const = 0;
    // The position is in ticks of 960000 to the quarter note, so one bar of 4/4 spans 4 × 960000 =
    // 3840000 ticks.
    virtual AAX_Result GetCurrentTickPosition(int64_t* tickPosition) const = 0;
    // The loop bounds come in the same ticks as the tick position.
    virtual AAX_Result GetCurrentLoopPosition(bool* looping, int64_t* loopStartTick, int64_t* loopEndTick) const = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation(int64_t* sampleLocation) const = 0;
    // Converts the given sample location to ticks, where GetCurrentTickPosition reads only the
    // current position.
    virtual AAX_Result GetCustomTickPosition(int64_t* tickPosition, int64_t sampleLocation) const = 0;
    // Bars, beats and the display ticks left over, all for the given sample location rather than
    // the current one.
    virtual AAX_Result GetBarBeatPosition(int32_t* bars, int32_t* beats, int64_t* displayTicks,
                                          int64_t sampleLocation) const = 0;
    virtual AAX_Result TransportCall11(int32_t a) const = 0;
    virtual AAX_Result TransportCall12(int32_t a) const = 0;
    virtual AAX_Result GetTimelineSelectionStartPosition(int64_t* sampleLocation) const = 0;
    virtual AAX_Result GetTimeCodeInfo(AAX_EFrameRate* frameRate, int32_t* offset) const = 0;
    virtual AAX_Result TransportCall15(int32_t a, int32_t b) const = 0;
    virtual AAX_Result TransportCall16(int32_t a) const = 0;
};
