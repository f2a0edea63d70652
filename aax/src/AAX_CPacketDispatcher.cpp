/*
 * Sends parameter data to the controller as packets, one packet per port. Each registered id maps
 * to a pair: a packet that the ids on the same port share, and a handler clone that fills that
 * packet. SetDirty marks a packet. Dispatch then has the handler of every dirty entry fill its
 * packet and posts the packet through the controller. One guard on mLockGuard covers the
 * destructor, registration, SetDirty and Dispatch. Initialize must supply the controller before
 * Dispatch can post, and the default handler reads values through the effect parameters.
 */
#include "AAX_CPacketDispatcher.h"

#include <cstring>

#include "AAX_CEffectParameters.h"
#include "AAX_IParameter.h"
#include "AAX_VController.h"

namespace
{
std::string IdText(AAX_CParamID id)
{
    // A null id becomes the empty key, so all null-id registrations share one key.
    return id != nullptr ? std::string(id) : std::string();
}
} // namespace

AAX_CPacketDispatcher::AAX_CPacketDispatcher() : mController(nullptr), mEffectParameters(nullptr) {}

AAX_CPacketDispatcher::~AAX_CPacketDispatcher()
{
    AAX_CMutexGuard guard(mLockGuard);
    // Packets are deleted only through the per-port holder. Several handler entries can point at
    // one packet, so deleting packets through the handler entries could delete one twice.
    for (auto& entry : mPacketsHolder)
        delete entry.second;
    for (auto& entry : mPacketsHandlers)
        delete entry.second.second;
}

void AAX_CPacketDispatcher::Initialize(AAX_VController* controller, AAX_CEffectParameters* effectParameters)
{
    mController = controller;
    mEffectParameters = effectParameters;
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket(AAX_CParamID id, AAX_CFieldIndex portID, const AAX_IPacketHandler& handler)
{
    AAX_CMutexGuard guard(mLockGuard);
    // A negative port registers nothing but still reports success.
    if (portID < 0)
        return AAX_SUCCESS;

    // The first registration on a port creates its packet. Later ids on that port reuse it, and
    // with it the dirty flag.
    Packet*& packet = mPacketsHolder[portID];
    if (packet == nullptr)
        packet = new Packet(portID);

    // The handler is cloned, and the destructor deletes the clone. A temporary handler, like the
    // one passed below, may therefore go out of scope.
    mPacketsHandlers.emplace(IdText(id), std::make_pair(packet, handler.Clone()));
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket(AAX_CParamID id, AAX_CFieldIndex portID)
{
    return RegisterPacket(id, portID,
                          AAX_CPacketHandler<AAX_CPacketDispatcher>(this, &AAX_CPacketDispatcher::FillPacketFromParameter));
}

AAX_Result AAX_CPacketDispatcher::SetDirty(AAX_CParamID id, bool dirty)
{
    AAX_CMutexGuard guard(mLockGuard);
    const auto range = mPacketsHandlers.equal_range(IdText(id));
    for (auto entry = range.first; entry != range.second; ++entry)
        entry->second.first->mDirty = dirty;
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::Dispatch()
{
    AAX_CMutexGuard guard(mLockGuard);
    if (mController == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    AAX_Result result = AAX_SUCCESS;
    for (auto& entry : mPacketsHandlers)
    {
        Packet& packet = *entry.second.first;
        if (!packet.mDirty)
            continue;
        // A packet is posted only when its handler fills it successfully, and the result reports
        // only the last post. The flag is cleared even after a failure. So when two ids share one
        // dirty packet, the first entry posts it and the second finds it clean, and the packet
        // goes out once.
        if (entry.second.second->Call(entry.first.c_str(), packet) == AAX_SUCCESS)
            result = mController->PostPacket(packet.mID, packet.mData.data(), packet.mSize);
        packet.mDirty = false;
    }
    return result;
}

namespace
{
template <typename Value>
void Store(AAX_CPacketDispatcher::Packet& packet, const Value& value)
{
    // The packet holds the raw bytes of the value: 4 for a float or int32, 8 for a double.
    packet.mSize = sizeof(Value);
    packet.mData.resize(sizeof(Value));
    std::memcpy(packet.mData.data(), &value, sizeof(Value));
}
} // namespace

AAX_Result AAX_CPacketDispatcher::FillPacketFromParameter(AAX_CParamID id, Packet& packet)
{
    if (mEffectParameters == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    AAX_IParameter* parameter = nullptr;
    if (mEffectParameters->GetParameter(id, &parameter) != AAX_SUCCESS || parameter == nullptr)
        return AAX_ERROR_NULL_OBJECT;

    bool asBool = false;
    float asFloat = 0;
    int32_t asInt32 = 0;
    double asDouble = 0;
    // The kinds are tried in the order bool, float, int32, double, and the first one the parameter
    // answers decides the packet. A bool goes out as an int32 of 1 or 0, which is 4 bytes.
    if (parameter->GetValueAsBool(&asBool))
        Store(packet, int32_t(asBool ? 1 : 0));
    else if (parameter->GetValueAsFloat(&asFloat))
        Store(packet, asFloat);
    else if (parameter->GetValueAsInt32(&asInt32))
        Store(packet, asInt32);
    else if (parameter->GetValueAsDouble(&asDouble))
        Store(packet, asDouble);
    else
        return AAX_ERROR_NULL_OBJECT;
    return AAX_SUCCESS;
}
