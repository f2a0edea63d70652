// AAX_CChunkDataParser turns named values into the data bytes of an AAX state chunk and back. The
// byte format is what hosts store with projects, so it must not change.
#pragma once

#include <vector>

#include "AAX.h"
#include "AAX_CString.h"

// The host's chunk record: data size at byte 0, version at byte 4, data bytes from byte 56.
struct AAX_SPlugInChunk;

class AAX_CChunkDataParser
{
public:
    enum EType : int32_t
    {
        kType_Unknown = 0,
        kType_Float = 1,
        kType_Int32 = 2,
        kType_Double = 3,
        kType_Int16 = 4,
        kType_String = 5
    };

    // One named value. mValue holds a double's bits (type 3), a float's or a 32-bit integer's bits in
    // its low half (types 1 and 2), an unsigned 16-bit value (type 4), or 0.
    struct DataValue
    {
        int32_t mDataType = kType_Unknown;
        AAX_CString mDataName;
        uint64_t mValue = 0;
        AAX_CString mStringValue;
    };

    AAX_CChunkDataParser();
    virtual ~AAX_CChunkDataParser();

    void AddDouble(const char* name, double value);
    void AddInt32(const char* name, int32_t value);
    void AddString(const char* name, AAX_CString text);

    // Each find answers only for its own type: a record of that name but another type gives false.
    // On false the output is left alone.
    bool FindDouble(const char* name, double* value);
    bool FindInt32(const char* name, int32_t* value);
    bool FindString(const char* name, AAX_IString* text);

    // Searches from just after the last hit, wrapping round once; -1 when no record has the name.
    int32_t FindIndex(const AAX_CString& name);

    void Clear();

    int32_t GetChunkDataSize();
    // chunk must have room for GetChunkDataSize() data bytes. 0, or -333 when a record does not fit.
    AAX_Result GetChunkData(AAX_SPlugInChunk* chunk);
    // Reads only within the chunk's data size. A record cut short by the end of the data ends the
    // walk and is dropped; the records before it stay.
    void SetChunkData(const AAX_SPlugInChunk* chunk);
    int32_t GetChunkVersion();

    void AlignTo4(int32_t& position);

    // The records, in the order added or read.
    const std::vector<DataValue>& Records() const { return mDataValues; }

private:
    int32_t mLastFoundIndex;
    int32_t mChunkVersion;
    std::vector<DataValue> mDataValues;
};
