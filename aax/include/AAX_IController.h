// AAX_IController: the host's controller as the plug-in sees it (sample rate, channel layouts,
// latency, packets, page tables).
#pragma once

#include "AAX_Enums.h"

class AAX_IPageTable;

class AAX_IController
{
public:
    virtual ~AAX_IController() {}

    virtual AAX_Result ControllerCall3(int32_t a) = 0;
    virtual AAX_Result GetSampleRate(AAX_CSampleRate* sampleRate) const = 0;
    virtual AAX_Result GetInputStemFormat(AAX_EStemFormat* inputFormat) const = 0;
    virtual AAX_Result GetOutputStemFormat(AAX_EStemFormat* outputFormat) const = 0;
    virtual AAX_Result ControllerCall7(int32_t a) = 0;
    virtual AAX_Result ControllerCall8(int32_t a, int32_t b) = 0;
    virtual AAX_Result ControllerCall9(int32_t a) = 0;
    virtual AAX_Result SetSignalLatency(int32_t numSamples) = 0;
    virtual AAX_Result ControllerCall11(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result PostPacket(AAX_CFieldIndex portId, const void* data, uint32_t size) = 0;
    // The short form hands the host two zeros after a.
    virtual AAX_Result ControllerCall20(int32_t a) = 0;
    virtual AAX_Result ControllerCall20(int32_t a, int32_t b, int32_t c) = 0;
    virtual AAX_Result ControllerCall13(int32_t a, int32_t b) = 0;
    virtual AAX_Result ControllerCall14(int32_t a, int32_t b) = 0;
    virtual AAX_Result ControllerCall15(int32_t a) = 0;
    virtual AAX_Result ControllerCall18(int32_t a) = 0;
    virtual AAX_Result ControllerCall16(int32_t a, int32_t b) = 0;
    virtual AAX_Result ControllerCall17(int32_t a) = 0;
    virtual AAX_Result ControllerCall19(int32_t a, int32_t b) = 0;
    virtual AAX_Result ControllerCall21(int32_t a) = 0;
    virtual AAX_Result ControllerCall22(uint64_t* result) = 0;
    virtual AAX_Result ControllerCall23(int32_t a) = 0;
    virtual AAX_Result ControllerCall24(int32_t a) = 0;
    virtual AAX_Result GetIsAudioSuite(AAX_CBoolean* isAudioSuite) const = 0;

    // A new page table owned by the caller, or null when the host has no page-table controller.
    virtual AAX_IPageTable* RequestPageTable3(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) = 0;
    virtual AAX_IPageTable* RequestPageTable4(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    virtual AAX_IPageTable* RequestPageTable5(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
                                              int32_t g) = 0;
    virtual AAX_IPageTable* RequestPageTable6(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) = 0;
};
