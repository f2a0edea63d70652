/*
 * Puts a host object's transport interfaces behind one class. The constructor asks the host object
 * for two interface IDs, one per member. Every method passes its arguments unchanged to one
 * member, or returns a fixed result when that member tests false. Ten methods go through
 * mITransport and fall back to AAX_ERROR_NULL_OBJECT. The last four go through mITransportV2 and
 * fall back to AAX_ERROR_UNIMPLEMENTED, so a caller can tell an absent second-version interface
 * from an absent base one.
 */
#include "AAX_VTransport.h"

#include "AAX_Errors.h"

AAX_VTransport::AAX_VTransport(IACFUnknown* hostObject)
{
    // The two queries do not depend on each other, and each member is tested again on every call,
    // so either interface can serve calls while the other is absent.
    mITransport.QueryFrom(hostObject, IID_AAX_IACFTransport);
    mITransportV2.QueryFrom(hostObject, IID_AAX_IACFTransport_V2);
}

AAX_Result AAX_VTransport::GetCurrentTempo(double* tempo) const
{
    return mITransport ? mITransport->GetCurrentTempo(tempo) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentMeter(int32_t* numerator, int32_t* denominator) const
{
    return mITransport ? mITransport->GetCurrentMeter(numerator, denominator) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::IsTransportPlaying(bool* isPlaying) const
{
    return mITransport ? mITransport->IsTransportPlaying(isPlaying) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentTickPosition(int64_t* tickPosition) const
{
    return mITransport ? mITransport->GetCurrentTickPosition(tickPosition) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentLoopPosition(bool* looping, int64_t* loopStartTick, int64_t* loopEndTick) const
{
    return mITransport ? mITransport->GetCurrentLoopPosition(looping, loopStartTick, loopEndTick)
                       : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentNativeSampleLocation(int64_t* sampleLocation) const
{
    return mITransport ? mITransport->GetCurrentNativeSampleLocation(sampleLocation) : AAX_ERROR_NULL_OBJECT;
}

// Unlike GetCurrentTickPosition, the sample location here is an input, and only the tick position
// is written back.
AAX_Result AAX_VTransport::GetCustomTickPosition(int64_t* tickPosition, int64_t sampleLocation) const
{
    return mITransport ? mITransport->GetCustomTickPosition(tickPosition, sampleLocation) : AAX_ERROR_NULL_OBJECT;
}

// The bar, beat and display-tick values are outputs, all worked out for the given sampleLocation
// rather than for the current position.
AAX_Result AAX_VTransport::GetBarBeatPosition(int32_t* bars, int32_t* beats, int64_t* displayTicks,
                                              int64_t sampleLocation) const
{
    return mITransport ? mITransport->GetBarBeatPosition(bars, beats, displayTicks, sampleLocation)
                       : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::TransportCall11(int32_t a) const
{
    return mITransport ? mITransport->TransportCall11(a) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::TransportCall12(int32_t a) const
{
    return mITransport ? mITransport->TransportCall12(a) : AAX_ERROR_NULL_OBJECT;
}

// This returns AAX_ERROR_UNIMPLEMENTED whenever mITransportV2 tests false, even if mITransport is
// present; the base interface is never tried as a fallback.
AAX_Result AAX_VTransport::GetTimelineSelectionStartPosition(int64_t* sampleLocation) const
{
    return mITransportV2 ? mITransportV2->GetTimelineSelectionStartPosition(sampleLocation) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::GetTimeCodeInfo(AAX_EFrameRate* frameRate, int32_t* offset) const
{
    return mITransportV2 ? mITransportV2->GetTimeCodeInfo(frameRate, offset) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::TransportCall15(int32_t a, int32_t b) const
{
    return mITransportV2 ? mITransportV2->TransportCall15(a, b) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::TransportCall16(int32_t a) const
{
    return mITransportV2 ? mITransportV2->TransportCall16(a) : AAX_ERROR_UNIMPLEMENTED;
}
