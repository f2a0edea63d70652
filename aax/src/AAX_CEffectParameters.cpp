/*
 * Implements the host-facing parameter interface on top of the parameter manager. Most
 * per-parameter queries go through WithParameter and answer AAX_ERROR_INVALID_PARAMETER_ID for an
 * unknown ID. Initialize creates the controller, automation delegate and transport wrappers and
 * wires the manager and packet dispatcher, then runs EffectInit before filtering the master bypass
 * out of the saved state. The single controls-state chunk is built by BuildChunkData into the
 * shared mChunkParser. GetChunk checks against the size cached by the last GetChunkSize, so the
 * host must call GetChunkSize first; SetChunk and CompareActiveChunk load the host's record into
 * the same parser. Value updates mark packets dirty for PostDirtyPackets and count changes.
 */
#include "AAX_CEffectParameters.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "AAX_Errors.h"

namespace
{
// The host's text objects are filled through Set, never assigned our own string objects.
void SetText(AAX_IString& out, const char* text)
{
    // A null text becomes the empty string, so Set never receives null.
    out.Set(text != nullptr ? text : "");
}

// Clamps into [0, 1]: 1.3 gives 1.0 and -0.2 gives 0.0. A NaN fails both comparisons and is
// returned unchanged.
double ClampNormalized(double value)
{
    if (value > 1.0)
        value = 1.0;
    if (value < 0.0)
        value = 0.0;
    return value;
}

// The chunk's value kinds, in the order a parameter is asked for them.
enum class ValueKind
{
    Float,
    Int32,
    Bool,
    Double,
    Text,
    None
};

// Only the field that matches kind carries meaning; with kind None, none of them does.
struct ParameterValue
{
    ValueKind kind = ValueKind::None;
    float asFloat = 0.0f;
    int32_t asInt32 = 0;
    bool asBool = false;
    double asDouble = 0.0;
    AAX_CString asText;
};

// The getters are tried in ValueKind order and the first that succeeds fixes the kind, so a
// parameter that answers as a float is never read as a double. A parameter that answers to none of
// them stays None.
ParameterValue ReadValue(const AAX_IParameter& parameter)
{
    ParameterValue value;
    if (parameter.GetValueAsFloat(&value.asFloat))
        value.kind = ValueKind::Float;
    else if (parameter.GetValueAsInt32(&value.asInt32))
        value.kind = ValueKind::Int32;
    else if (parameter.GetValueAsBool(&value.asBool))
        value.kind = ValueKind::Bool;
    else if (parameter.GetValueAsDouble(&value.asDouble))
        value.kind = ValueKind::Double;
    else if (parameter.GetValueAsString(&value.asText))
        value.kind = ValueKind::Text;
    return value;
}

// Runs body on the parameter registered under paramID; -20001 when there is none, and then body
// does not run.
template <typename Body>
AAX_Result WithParameter(const AAX_CParameterRegistry& registry, AAX_CParamID paramID, Body&& body)
{
    AAX_IParameter* parameter = registry.GetParameterByID(paramID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return body(*parameter);
}

// Visits, in registry order, each of the first count parameters that the chunk keeps, until visit
// answers false; answers whether every one was visited.
template <typename Visit>
bool ForEachChunkParameter(int32_t count, const AAX_CParameterRegistry& registry,
                           const std::set<std::string>& filtered, Visit&& visit)
{
    for (int32_t i = 0; i < count; ++i)
    {
        // Null slots and filtered IDs are skipped without stopping the walk, and they never make
        // the result false.
        AAX_IParameter* parameter = registry.GetParameterByIndex(i);
        if (parameter == nullptr || filtered.count(parameter->Identifier()) != 0)
            continue;
        if (!visit(*parameter, parameter->Identifier()))
            return false;
    }
    return true;
}

// The header fields are read and written through their offsets: a host may hand in a record at any
// address.
template <typename T>
T ReadField(const AAX_SPlugInChunk& chunk, size_t offset)
{
    T value;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&chunk) + offset, sizeof(value));
    return value;
}

template <typename T>
void WriteField(AAX_SPlugInChunk& chunk, size_t offset, T value)
{
    std::memcpy(reinterpret_cast<unsigned char*>(&chunk) + offset, &value, sizeof(value));
}

// Whether the record's data can be ours at all: it starts with the 4-byte marker.
bool HasChunkDataMarker(const AAX_SPlugInChunk& chunk)
{
    static const unsigned char kMarker[4] = {1, 1, 1, 1};
    // The size is checked first and && short-circuits, so the four bytes after the header are
    // compared only when the record declares at least four bytes of data.
    return ReadField<int32_t>(chunk, offsetof(AAX_SPlugInChunk, fSize)) >= 4 &&
           std::memcmp(reinterpret_cast<const unsigned char*>(&chunk) + kAAX_PlugInChunkHeaderSize, kMarker, 4) == 0;
}
} // namespace

AAX_CEffectParameters::AAX_CEffectParameters() = default;

AAX_CEffectParameters::~AAX_CEffectParameters() = default;

AAX_Result AAX_CEffectParameters::Initialize(IACFUnknown* hostUnknown)
{
    // The wrappers are created before EffectInit so that anything the derived class registers can
    // reach the host.
    mController = new AAX_VController(hostUnknown);
    mAutomationDelegate = new AAX_VAutomationDelegate(hostUnknown);
    mTransport = new AAX_VTransport(hostUnknown);

    // The derived class registers parameters and packets inside EffectInit: both must be wired first.
    mParameterManager.SetAutomationDelegate(mAutomationDelegate);
    mPacketDispatcher.Initialize(mController, this);

    // On failure the bypass ID is not filtered and the wrappers stay allocated until Uninitialize.
    const AAX_Result result = EffectInit();
    if (result != AAX_SUCCESS)
        return result;

    // GetMasterBypassParameter names cDefaultMasterBypassID only when it is registered; its ID
    // goes into mFilteredParameterIDs so that saving, restoring and comparing chunks all skip it.
    AAX_CString bypassID;
    GetMasterBypassParameter(&bypassID);
    mFilteredParameterIDs.insert(std::string(bypassID.Get()));
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
    // The parameters are removed while the automation delegate they were handed still exists, and
    // only then is the delegate deleted.
    mParameterManager.RemoveAllParameters();

    delete mController;
    mController = nullptr;
    delete mAutomationDelegate;
    mAutomationDelegate = nullptr;
    delete mTransport;
    mTransport = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size)
{
    // Other notification types are ignored, and every call reports success.
    if (type == kAAX_PreviewStateNotification)
    {
        // The host's data is read only when it holds the whole 32-bit flag.
        AAX_IParameter* preview = mParameterManager.GetParameterByID(AAXPreviewID);
        if (preview != nullptr && data != nullptr && size >= sizeof(int32_t))
        {
            int32_t flag = 0;
            // Copied with memcpy because the host's buffer need not be aligned for an int32_t.
            std::memcpy(&flag, data, sizeof(flag));
            preview->SetValueWithBool(flag != 0);
        }
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* numParameters) const
{
    if (numParameters == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *numParameters = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(AAX_IString* bypassID) const
{
    if (bypassID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // Any other master bypass the derived class might use is not reported here: only
    // cDefaultMasterBypassID is looked up.
    const bool registered = mParameterManager.GetParameterByID(cDefaultMasterBypassID) != nullptr;
    SetText(*bypassID, registered ? cDefaultMasterBypassID : "");
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID paramID, AAX_CBoolean* automatable) const
{
    if (automatable == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *automatable = 0;
    // *automatable is zeroed before the lookup, so an unknown ID returns the error with 0 written.
    return WithParameter(mParameterManager, paramID, [&](AAX_IParameter& parameter) {
        *automatable = parameter.Automatable() ? 1 : 0;
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID paramID, int32_t* numSteps) const
{
    if (numSteps == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    return WithParameter(mParameterManager, paramID, [numSteps](AAX_IParameter& parameter) {
        const uint32_t steps = parameter.GetNumberOfSteps();
        // A count above INT32_MAX, such as 0x80000000, returns the overflow error and leaves
        // *numSteps untouched.
        if (steps > uint32_t(INT32_MAX))
            return AAX_Result(AAX_ERROR_SIGNED_INT_OVERFLOW);
        *numSteps = int32_t(steps);
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID paramID, AAX_IString* name) const
{
    if (name == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(paramID);
    // Unlike the WithParameter queries, an unknown ID answers success with an empty name.
    SetText(*name, parameter != nullptr ? parameter->Name().Get() : "");
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNameOfLength(AAX_CParamID paramID, AAX_IString* name,
                                                           int32_t length) const
{
    // A null output reports a string-conversion error here, not AAX_ERROR_NULL_ARGUMENT.
    if (name == nullptr)
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(paramID);
    if (parameter == nullptr)
    {
        SetText(*name, "");
        return AAX_SUCCESS;
    }

    const AAX_CString& shortened = parameter->ShortenedName(length);
    const char* bytes = shortened.Get() != nullptr ? shortened.Get() : "";
    // At most the first 255 bytes of the shortened name are examined.
    const std::string work(bytes, std::min<size_t>(shortened.Length(), 255));

    // A shortened name may hold several lines: the longest that fits wins, the first of equals.
    size_t best = 0;
    bool anyLine = false;
    size_t start = 0;
    while (start < work.size())
    {
        const size_t end = std::min(work.find('\n', start), work.size());
        const size_t lineLength = end - start;
        anyLine = true;
        // Lines are split at '\n' and a line wins only if it is strictly longer and no longer than
        // length. For "Frequency\nFreq\nF" with length 5 the lengths are 9, 4 and 1: 9 does not
        // fit, 4 becomes best with "Freq", and 1 is not longer. A negative length lets no line
        // win.
        if (lineLength > best && length >= 0 && lineLength <= size_t(length))
        {
            best = lineLength;
            SetText(*name, work.substr(start, lineLength).c_str());
        }
        start = end + 1;
    }

    // When no non-empty line fits, a positive length truncates the whole shortened name, so length
    // 3 on the example gives "Fre"; zero or a negative length gives an empty name. If the name is
    // empty, no line is seen and *name is left as the host passed it.
    if (best == 0 && anyLine)
    {
        if (length > 0)
            shortened.SubString(0, uint32_t(length), *name);
        else
            SetText(*name, "");
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID paramID, double* value) const
{
    if (value == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    return WithParameter(mParameterManager, paramID, [&](AAX_IParameter& parameter) {
        *value = parameter.GetNormalizedDefaultValue();
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::SetParameterDefaultNormalizedValue(AAX_CParamID paramID, double value)
{
    return WithParameter(mParameterManager, paramID, [&](AAX_IParameter& parameter) {
        // The value is passed on as given; no clamping happens here.
        parameter.SetNormalizedDefaultValue(value);
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID paramID, int32_t* type) const
{
    if (type == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    return WithParameter(mParameterManager, paramID, [&](AAX_IParameter& parameter) {
        *type = parameter.GetType();
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::GetParameterOrientation(AAX_CParamID paramID, int32_t* orientation) const
{
    if (orientation == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    return WithParameter(mParameterManager, paramID, [&](AAX_IParameter& parameter) {
        *orientation = parameter.GetOrientation();
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::GetParameter(AAX_CParamID paramID, AAX_IParameter** parameter)
{
    if (parameter == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *parameter = mParameterManager.GetParameterByID(paramID);
    return *parameter != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID paramID, int32_t* index) const
{
    if (index == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *index = mParameterManager.GetParameterIndex(paramID);
    // The manager answers -1 for an ID it does not hold.
    return *index == -1 ? AAX_ERROR_INVALID_PARAMETER_ID : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t index, AAX_IString* paramID) const
{
    if (paramID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    const AAX_IParameter* parameter = mParameterManager.GetParameterByIndex(index);
    if (parameter == nullptr)
    {
        // An out-of-range index empties the text as well as reporting the error.
        SetText(*paramID, "");
        return AAX_ERROR_INVALID_PARAMETER_ID;
    }
    SetText(*paramID, parameter->Identifier());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReservedQueryA(int32_t, int32_t, int32_t* out) const
{
    // The output is zeroed even though the call reports AAX_ERROR_UNIMPLEMENTED.
    if (out != nullptr)
        *out = 0;
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString(AAX_CParamID paramID, double* value,
                                                              const AAX_IString& text) const
{
    if (value == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    return WithParameter(mParameterManager, paramID, [&](AAX_IParameter& parameter) {
        // The host's string interface is turned into an AAX_CString because that is the type the
        // parameter converts from.
        const AAX_CString ownText(text);
        double normalized = 0.0;
        // *value is written only when the conversion succeeds.
        if (!parameter.GetNormalizedValueFromString(ownText, &normalized))
            return AAX_Result(AAX_ERROR_INVALID_STRING_CONVERSION);
        *value = normalized;
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID paramID, double value, AAX_IString* text,
                                                              int32_t maxLength) const
{
    if (text == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    return WithParameter(mParameterManager, paramID, [&](AAX_IParameter& parameter) {
        AAX_CString ownText;
        // On a failed conversion the host's text is left untouched.
        if (!parameter.GetStringFromNormalizedValue(value, maxLength, ownText))
            return AAX_Result(AAX_ERROR_INVALID_STRING_CONVERSION);
        SetText(*text, ownText.Get());
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID paramID, AAX_IString* text,
                                                          int32_t maxLength) const
{
    if (text == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    return WithParameter(mParameterManager, paramID, [&](AAX_IParameter& parameter) {
        AAX_CString ownText;
        // The result of GetValueString is not checked; whatever ownText holds afterwards is
        // written to the host.
        parameter.GetValueString(maxLength, &ownText);
        SetText(*text, ownText.Get());
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID paramID, double* value) const
{
    if (value == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    return WithParameter(mParameterManager, paramID, [&](AAX_IParameter& parameter) {
        *value = parameter.GetNormalizedValue();
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID paramID, double value)
{
    return WithParameter(mParameterManager, paramID, [&](AAX_IParameter& parameter) {
        parameter.SetNormalizedValue(value);
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedRelative(AAX_CParamID paramID, double delta)
{
    double current = 0.0;
    // Example: current 0.9 and delta 0.25 give 1.15, which is clamped to 1.0 before it is set. An
    // unknown ID returns the lookup's error and sets nothing.
    const AAX_Result result = GetParameterNormalizedValue(paramID, &current);
    if (result != AAX_SUCCESS)
        return result;
    return SetParameterNormalizedValue(paramID, ClampNormalized(current + delta));
}

AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID paramID)
{
    return WithParameter(mParameterManager, paramID, [&](AAX_IParameter& parameter) {
        parameter.Touch();
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID paramID)
{
    return WithParameter(mParameterManager, paramID, [&](AAX_IParameter& parameter) {
        parameter.Release();
        return AAX_Result(AAX_SUCCESS);
    });
}

AAX_Result AAX_CEffectParameters::ReservedHookA(int32_t, int32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID paramID, double value, AAX_EUpdateSource)
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(paramID);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;

    // The old value is compared with the requested value, not with whatever UpdateNormalizedValue
    // leaves in the parameter.
    const double before = parameter->GetNormalizedValue();
    parameter->UpdateNormalizedValue(value);
    // The dispatcher's result is what the caller sees, whether or not a change was counted.
    const AAX_Result result = mPacketDispatcher.SetDirty(paramID, true);

    // Written as "not equal" so that a NaN on either side counts as a change. The count wraps
    // instead of overflowing.
    if (!(before == value))
        mNumPlugInChanges = int32_t(uint32_t(mNumPlugInChanges) + 1u);
    return result;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedRelative(AAX_CParamID paramID, double delta)
{
    double current = 0.0;
    const AAX_Result result = GetParameterNormalizedValue(paramID, &current);
    if (result != AAX_SUCCESS)
        return result;
    // Same clamping as SetParameterNormalizedRelative, but the value goes through the update path
    // with an unspecified source, so it marks packets dirty and counts changes.
    return UpdateParameterNormalizedValue(paramID, ClampNormalized(current + delta), AAX_eUpdateSource_Unspecified);
}

AAX_Result AAX_CEffectParameters::PostDirtyPackets()
{
    // Sends the packets that UpdateParameterNormalizedValue marked through SetDirty.
    return mPacketDispatcher.Dispatch();
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* data, uint32_t dataSize) const
{
    // A null buffer with zero size is accepted as nothing to clear.
    if (data == nullptr)
        return dataSize == 0 ? AAX_SUCCESS : AAX_ERROR_NULL_ARGUMENT;
    std::memset(data, 0, dataSize);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* numChunks) const
{
    if (numChunks == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *numChunks = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const
{
    if (chunkID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (index != 0)
    {
        *chunkID = 0;
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    }
    *chunkID = kAAX_ControlsStateChunkID;
    return AAX_SUCCESS;
}

void AAX_CEffectParameters::BuildChunkData() const
{
    // Each build starts from an empty parser, so entries of parameters removed since the last
    // build do not linger.
    mChunkParser.Clear();

    int32_t count = 0;
    GetNumberOfParameters(&count);
    ForEachChunkParameter(count, mParameterManager, mFilteredParameterIDs,
                          [this](AAX_IParameter& parameter, const char* id) {
        const ParameterValue value = ReadValue(parameter);
        switch (value.kind)
        {
        // A float is stored widened to a double and a bool as an int32 of 0 or 1. SetChunk and
        // CompareActiveChunk read them back with FindDouble and FindInt32 for that reason. A None
        // parameter adds no entry.
        case ValueKind::Float: mChunkParser.AddDouble(id, double(value.asFloat)); break;
        case ValueKind::Int32: mChunkParser.AddInt32(id, value.asInt32); break;
        case ValueKind::Bool: mChunkParser.AddInt32(id, value.asBool ? 1 : 0); break;
        case ValueKind::Double: mChunkParser.AddDouble(id, value.asDouble); break;
        case ValueKind::Text: mChunkParser.AddString(id, value.asText); break;
        case ValueKind::None: break;
        }
        return true;
    });
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const
{
    if (size == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (chunkID != kAAX_ControlsStateChunkID)
    {
        *size = 0;
        return AAX_ERROR_INVALID_CHUNK_ID;
    }

    BuildChunkData();
    // The size is cached for GetChunk; a negative size is cached as well and then reported as an
    // error.
    mChunkSize = mChunkParser.GetChunkDataSize();
    if (mChunkSize < 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    *size = uint32_t(mChunkSize);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const
{
    if (chunkID != kAAX_ControlsStateChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (chunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    // The host sized its record from our last GetChunkSize: write only when the data still fits it.
    BuildChunkData();
    // The record is rebuilt and must have exactly the cached size. A cached size of zero is
    // refused, as is a change between the two calls that alters the size, for example a text value
    // that grew.
    if (mChunkSize == 0 || mChunkSize != mChunkParser.GetChunkDataSize())
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;

    WriteField(*chunk, offsetof(AAX_SPlugInChunk, fVersion), mChunkParser.GetChunkVersion());
    char name[sizeof(chunk->fName)] = {};
    // The name goes through a zero-filled buffer and is cut to sizeof(fName) - 1 characters, so
    // the field always ends in zero bytes.
    std::strncpy(name, kAAX_ControlsStateChunkName, sizeof(name) - 1);
    std::memcpy(reinterpret_cast<unsigned char*>(chunk) + offsetof(AAX_SPlugInChunk, fName), name, sizeof(name));
    // The parser writes the data and its result becomes the call's result.
    return mChunkParser.GetChunkData(chunk);
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
    if (chunkID != kAAX_ControlsStateChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (chunk == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    // The parser is loaded before the marker check, so it holds the host's record even when
    // AAX_ERROR_MALFORMED_CHUNK is returned.
    mChunkParser.SetChunkData(chunk);
    // Nothing can be restored from such a record; the host hears so instead of a success.
    if (!HasChunkDataMarker(*chunk))
        return AAX_ERROR_MALFORMED_CHUNK;

    int32_t count = 0;
    GetNumberOfParameters(&count);
    ForEachChunkParameter(count, mParameterManager, mFilteredParameterIDs,
                          [this](AAX_IParameter& parameter, const char* id) {
        // A parameter whose entry is missing, or of another kind, keeps its value.
        double storedDouble = 0.0;
        int32_t storedInt = 0;
        AAX_CString storedText;
        // The entry is looked up by the parameter's current kind. A bool parameter whose stored
        // int32 is 7 therefore becomes true, and a float parameter takes the stored double
        // narrowed to float.
        switch (ReadValue(parameter).kind)
        {
        case ValueKind::Float:
            if (mChunkParser.FindDouble(id, &storedDouble))
                parameter.SetValueWithFloat(float(storedDouble));
            break;
        case ValueKind::Int32:
            if (mChunkParser.FindInt32(id, &storedInt))
                parameter.SetValueWithInt32(storedInt);
            break;
        case ValueKind::Bool:
            if (mChunkParser.FindInt32(id, &storedInt))
                parameter.SetValueWithBool(storedInt != 0);
            break;
        case ValueKind::Double:
            if (mChunkParser.FindDouble(id, &storedDouble))
                parameter.SetValueWithDouble(storedDouble);
            break;
        case ValueKind::Text:
            if (mChunkParser.FindString(id, &storedText))
                parameter.SetValueWithString(storedText);
            break;
        case ValueKind::None: break;
        }
        return true;
    });
    // Every marked record reports success, even when no entry matched any parameter.
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) const
{
    if (isEqual == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    if (chunk == nullptr)
    {
        *isEqual = 0;
        return AAX_ERROR_NULL_ARGUMENT;
    }
    // A record with another chunk ID counts as equal, because it does not hold this state.
    if (ReadField<AAX_CTypeID>(*chunk, offsetof(AAX_SPlugInChunk, fChunkID)) != kAAX_ControlsStateChunkID)
    {
        *isEqual = 1;
        return AAX_SUCCESS;
    }

    // Loading the record replaces what BuildChunkData last put in the parser; GetChunk rebuilds
    // before it writes, so saving is unaffected.
    mChunkParser.SetChunkData(chunk);

    int32_t count = 0;
    GetNumberOfParameters(&count);
    // The walk stops at the first mismatch. Unlike SetChunk, a parameter whose entry is missing,
    // or is stored as another kind, makes the record unequal.
    const bool equal = ForEachChunkParameter(count, mParameterManager, mFilteredParameterIDs,
                                             [this](AAX_IParameter& parameter, const char* id) {
        const ParameterValue current = ReadValue(parameter);
        double storedDouble = 0.0;
        int32_t storedInt = 0;
        AAX_CString storedText;
        switch (current.kind)
        {
        case ValueKind::Float:
            // The stored double is narrowed to float before the comparison, matching how
            // BuildChunkData widened it.
            return mChunkParser.FindDouble(id, &storedDouble) && float(storedDouble) == current.asFloat;
        case ValueKind::Int32:
            return mChunkParser.FindInt32(id, &storedInt) && storedInt == current.asInt32;
        case ValueKind::Bool:
            return mChunkParser.FindInt32(id, &storedInt) && (storedInt != 0) == current.asBool;
        case ValueKind::Double:
            // Equal to float precision: a double that went through a float elsewhere still matches.
            return mChunkParser.FindDouble(id, &storedDouble) && float(storedDouble) == float(current.asDouble);
        case ValueKind::Text:
            // Text equality is tested as the negation of operator !=.
            return mChunkParser.FindString(id, &storedText) && !(storedText != current.asText);
        case ValueKind::None: break;
        }
        return true;
    });

    *isEqual = equal ? 1 : 0;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* numChanges) const
{
    if (numChanges == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // Once the counter has wrapped negative, success is returned without writing *numChanges.
    if (mNumPlugInChanges >= 0)
        *numChanges = mNumPlugInChanges;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReservedHookB()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetCurveData(AAX_CTypeID, const float*, uint32_t, float*) const
{
    // No curve data is provided by default.
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::ReservedQueryB(int32_t, int32_t, int32_t, int32_t* out) const
{
    // The output is zeroed and success is reported.
    if (out != nullptr)
        *out = 0;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReservedHookC(int32_t, int32_t, int32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReservedHookD()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReservedHookE(int32_t)
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::ReservedHookF(int32_t, int32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReservedHookG(int32_t, int32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetCurveDataMeterIds(AAX_CTypeID, uint32_t*, uint32_t*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetCurveDataDisplayRange(AAX_CTypeID, float*, float*, float*, float*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::UpdatePageTable(uint32_t tableType, int32_t tableSize, int32_t,
                                                  IACFUnknown* hostPageTable)
{
    AAX_VPageTable pageTable(hostPageTable);
    // Without a host page table, success is reported and UpdatePageTableEntries is not called.
    if (!pageTable.HasHostPageTable())
        return AAX_SUCCESS;
    return UpdatePageTableEntries(tableType, tableSize, &pageTable);
}

AAX_Result AAX_CEffectParameters::UpdatePageTableEntries(uint32_t, int32_t, AAX_VPageTable*)
{
    // The default fills no entries and reports AAX_ERROR_UNIMPLEMENTED.
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::EffectInit()
{
    // The default registers nothing and succeeds, so Initialize then filters only the bypass ID,
    // if any.
    return AAX_SUCCESS;
}
