#include "AAX_CPacketDispatcher.h"

#include "AAX_VController.h"

namespace
{
std::string IdText(AAX_CParamID id)
{
    return id != nullptr ? std::string(id) : std::string();
}
} // namespace

AAX_CPacketDispatcher::AAX_CPacketDispatcher() : mController(nullptr), mEffectParameters(nullptr) {}

AAX_CPacketDispatcher::~AAX_CPacketDispatcher()
{
    AAX_CMutexGuard guard(mLockGuard);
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
    if (portID < 0)
        return AAX_SUCCESS;

    Packet*& packet = mPacketsHolder[portID];
    if (packet == nullptr)
        packet = new Packet(portID);

    mPacketsHandlers.emplace(IdText(id), std::make_pair(packet, handler.Clone()));
    return AAX_SUCCESS;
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
        if (entry.second.second->Call(entry.first.c_str(), packet) == AAX_SUCCESS)
            result = mController->PostPacket(packet.mID, packet.mData.data(), packet.mSize);
        packet.mDirty = false;
    }
    return result;
}
