// The effect parameters object restores and compares chunks that hosts hand back from stored
// projects. The input is a chunk record: a 56-byte header (zero-padded when the input is shorter)
// followed by the data bytes, handed to SetChunk and CompareActiveChunk of an instance whose
// parameters offer every value kind.
// Checks: nothing is read outside the record, the record is not written, the bypass is never
// restored, a record without chunk data changes no parameter, restoring counts no change, and the
// instance's own state still saves and compares equal afterwards.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AAX_CEffectParameters.h"
#include "ChunkRecordInput.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "KindParameter.h"

using effecttest::Kind;
using effecttest::KindParameter;

using namespace chunkfuzz;

namespace
{
constexpr AAX_CTypeID kControls = 0x656C636Bu;

// Without a host there is no automation delegate: values are stored as they are set.
class FuzzEffect : public AAX_CEffectParameters
{
public:
    FuzzEffect()
    {
        for (const char* id : {"Gain", "Tune", "d", "", cDefaultMasterBypassID})
            mParameterManager.AddParameter(new AAX_CParameter<float>(id, AAX_CString(id), 0.5f,
                                                                     AAX_CLinearTaperDelegate<float, 0>(),
                                                                     AAX_CNumberDisplayDelegate<float, 3>(), true));
        mParameterManager.AddParameter(new KindParameter("Int", Kind::Int32));
        mParameterManager.AddParameter(new KindParameter("Bool", Kind::Bool));
        mParameterManager.AddParameter(new KindParameter("Double", Kind::Double));
        mParameterManager.AddParameter(new KindParameter("Text", Kind::Text));
        mFilteredParameterIDs.insert(cDefaultMasterBypassID);
    }

    // Every parameter's value, as bytes.
    std::string State() const
    {
        std::string state;
        for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i)
        {
            const AAX_IParameter* parameter = mParameterManager.GetParameterByIndex(i);
            if (const auto* kind = dynamic_cast<const KindParameter*>(parameter))
            {
                state += std::to_string(kind->mInt) + "/" + std::to_string(kind->mBool) + "/" + kind->mText + "/";
                state.append(reinterpret_cast<const char*>(&kind->mDouble), sizeof(kind->mDouble));
            }
            else
            {
                float value = 0.0f;
                parameter->GetValueAsFloat(&value);
                state.append(reinterpret_cast<const char*>(&value), sizeof(value));
            }
            state += '|';
        }
        return state;
    }

    bool HasNaN() const
    {
        for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i)
        {
            const AAX_IParameter* parameter = mParameterManager.GetParameterByIndex(i);
            float f = 0.0f;
            double d = 0.0;
            if ((parameter->GetValueAsFloat(&f) && std::isnan(f)) || (parameter->GetValueAsDouble(&d) && std::isnan(d)))
                return true;
        }
        return false;
    }

    float Bypass() const
    {
        float value = -1.0f;
        mParameterManager.GetParameterByID(cDefaultMasterBypassID)->GetValueAsFloat(&value);
        return value;
    }

    int32_t Changes() const { return mNumPlugInChanges; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> record = RecordFromInput(data, size);
    const std::vector<unsigned char> original = record;
    const auto* chunk = reinterpret_cast<const AAX_SPlugInChunk*>(record.data());

    FuzzEffect effect;
    const std::string before = effect.State();
    const float bypass = effect.Bypass();

    AAX_CBoolean equal = 7;
    Check(effect.CompareActiveChunk(chunk, &equal) == AAX_SUCCESS && (equal == 0 || equal == 1));
    Check(effect.State() == before);

    const AAX_Result restored = effect.SetChunk(kControls, chunk);
    Check(restored == AAX_SUCCESS || restored == AAX_ERROR_MALFORMED_CHUNK);
    if (restored != AAX_SUCCESS)
        Check(effect.State() == before);
    Check(effect.Bypass() == bypass);
    Check(effect.Changes() == 0);
    Check(effect.CompareActiveChunk(chunk, &equal) == AAX_SUCCESS && (equal == 0 || equal == 1));
    Check(record == original);

    // Whatever was restored, the instance still saves its state and recognises it.
    uint32_t saveSize = 0;
    Check(effect.GetChunkSize(kControls, &saveSize) == AAX_SUCCESS && saveSize >= 4 && saveSize % 4 == 0);
    std::vector<unsigned char> saved(kHeaderSize + saveSize, 0xAB);
    auto* savedChunk = reinterpret_cast<AAX_SPlugInChunk*>(saved.data());
    Check(effect.GetChunk(kControls, savedChunk) == AAX_SUCCESS);
    std::memcpy(saved.data() + 20, &kControls, sizeof(kControls));
    Check(effect.CompareActiveChunk(savedChunk, &equal) == AAX_SUCCESS);
    Check(equal == 1 || effect.HasNaN());
    return 0;
}
