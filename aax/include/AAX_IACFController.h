// The host's controller, page-table controller and page-table interfaces, in the host's table
// order. The operations named by their position are passed through unchanged; their meaning is the host's.
#pragma once

#include "AAX_Enums.h"
#include "ACFUnknown.h"

// Positional names carry their slot number. GetSampleRate is slot 4, SetSignalLatency 10 and
// PostPacket 12, and V2 and V3 continue at 20 and 24.
class AAX_IACFController : public IACFUnknown
{
public:
    virtual AAX_Result ControllerCall3(int32_t a) = 0;
    virtual AAX_Result GetSampleRate(AAX_CSampleRate* sampleRate) = 0;
    // Stem formats pack the layout index in the upper 16 bits and the channel count in the lower
    // 16. So AAX_eStemFormat_Ambi_2_ACN (0x00120009) reads as index 0x12 with 9 channels, and
    // format & 0xFFFF gives the count.
    virtual AAX_Result GetInputStemFormat(AAX_EStemFormat* inputFormat) = 0;
    // Uses the same encoding as the input format; AAX_eStemFormat_None (0xFF9C0000) has a channel
    // count of 0.
    virtual AAX_Result GetOutputStemFormat(AAX_EStemFormat* outputFormat) = 0;
    virtual AAX_Result ControllerCall7(int32_t a) = 0;
    virtual AAX_Result ControllerCall8(int32_t a, int32_t b) = 0;
    virtual AAX_Result ControllerCall9(int32_t a) = 0;
    virtual AAX_Result SetSignalLatency(int32_t numSamples) = 0;
    virtual AAX_Result ControllerCall11(int32_t a, int32_t b, int32_t c) = 0;
    // size is the byte count at data. portId is a field index, the same kind the component
    // descriptor's AddDataInPort takes.
    virtual AAX_Result PostPacket(AAX_CFieldIndex portId, const void* data, uint32_t size) = 0;
    virtual AAX_Result ControllerCall13(int32_t a, int32_t b) = 0;
    virtual AAX_Result ControllerCall14(int32_t a, int32_t b) = 0;
    virtual AAX_Result ControllerCall15(int32_t a) = 0;
    virtual AAX_Result ControllerCall16(int32_t a, int32_t b) = 0;
    virtual AAX_Result ControllerCall17(int32_t a) = 0;
    virtual AAX_Result ControllerCall18(int32_t a) = 0;
    virtual AAX_Result ControllerCall19(int32_t a, int32_t b) = 0;

protected:
    // Protected and non-virtual, as in every interface here: the object can't be deleted through
    // it, and no extra slot lands before V2's.
    ~AAX_IACFController() = default;
};

class AAX_IACFController_V2 : public AAX_IACFController
{
public:
    virtual AAX_Result ControllerCall20(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result ControllerCall21(int32_t a) = 0;
    virtual AAX_Result ControllerCall22(uint64_t* result) = 0;
    virtual AAX_Result ControllerCall23(int32_t a) = 0;

protected:
    ~AAX_IACFController_V2() = default;
};

class AAX_IACFController_V3 : public AAX_IACFController_V2
{
public:
    virtual AAX_Result ControllerCall24(int32_t a) = 0;
    // GetIsAudioSuite is slot 25 and exists only in V3; code holding just a base or V2 pointer
    // cannot reach it.
    virtual AAX_Result GetIsAudioSuite(AAX_CBoolean* isAudioSuite) = 0;

protected:
    ~AAX_IACFController_V3() = default;
};

// Each request ends with the page table that the host is to fill.
class AAX_IACFPageTableController : public IACFUnknown
{
public:
    // RequestPageTable3 and RequestPageTable6 take the same arguments, so calling one in place of
    // the other still compiles; only the slot tells them apart.
    virtual AAX_Result RequestPageTable3(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                                         IACFUnknown* pageTable) = 0;
    virtual AAX_Result RequestPageTable4(int32_t a, int32_t b, int32_t c, int32_t d,
                                         IACFUnknown* pageTable) = 0;

protected:
    ~AAX_IACFPageTableController() = default;
};

class AAX_IACFPageTableController_V2 : public AAX_IACFPageTableController
{
public:
    virtual AAX_Result RequestPageTable5(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                                         int32_t f, int32_t g, IACFUnknown* pageTable) = 0;
    virtual AAX_Result RequestPageTable6(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                                         IACFUnknown* pageTable) = 0;

protected:
    ~AAX_IACFPageTableController_V2() = default;
};

// There are nine positional slots, 3 to 11, and only argument counts separate them. PageTableCall4
// to 7 share one signature, as do 8 and 9, and 10 and 11, so a wrong pick compiles.
class AAX_IACFPageTable : public IACFUnknown
{
public:
    virtual AAX_Result PageTableCall3() = 0;
    virtual AAX_Result PageTableCall4(int32_t a) = 0;
    virtual AAX_Result PageTableCall5(int32_t a) = 0;
    virtual AAX_Result PageTableCall6(int32_t a) = 0;
    virtual AAX_Result PageTableCall7(int32_t a) = 0;
    virtual AAX_Result PageTableCall8(int32_t a, int32_t b) = 0;
    virtual AAX_Result PageTableCall9(int32_t a, int32_t b) = 0;
    virtual AAX_Result PageTableCall10(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result PageTableCall11(int32_t a, int32_t b, int32_t c) = 0;

protected:
    ~AAX_IACFPageTable() = default;
};
