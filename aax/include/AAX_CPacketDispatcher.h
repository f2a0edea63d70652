// AAX_CPacketDispatcher keeps one data packet per host port and posts, through the controller, the
// packets whose parameters have changed. Registration, SetDirty and Dispatch may come from
// different host threads; the dispatcher's mutex serialises them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AAX.h"
#include "AAX_CMutex.h"
#include "AAX_Errors.h"

class AAX_CEffectParameters;
class AAX_VController;
class AAX_IPacketHandler;

class AAX_CPacketDispatcher
{
public:
    struct Packet
    {
        explicit Packet(int32_t portID) : mID(portID), mDirty(true), mSize(0), mData(8, 0) {}

        int32_t mID;
        bool mDirty;
        uint32_t mSize;
        std::vector<uint8_t> mData;
    };

    AAX_CPacketDispatcher();
    ~AAX_CPacketDispatcher();

    AAX_CPacketDispatcher(const AAX_CPacketDispatcher&) = delete;
    AAX_CPacketDispatcher& operator=(const AAX_CPacketDispatcher&) = delete;

    // Takes no lock: runs once, before the host can ask for Dispatch.
    void Initialize(AAX_VController* controller, AAX_CEffectParameters* effectParameters);

    // Adds a clone of handler for id on port's packet, which is made (dirty) on the port's first
    // registration. A negative port is refused: no packet, no entry. Answers 0.
    AAX_Result RegisterPacket(AAX_CParamID id, AAX_CFieldIndex portID, const AAX_IPacketHandler& handler);
    // Registers id on port with FillPacketFromParameter as its handler.
    AAX_Result RegisterPacket(AAX_CParamID id, AAX_CFieldIndex portID);

    AAX_Result SetDirty(AAX_CParamID id, bool dirty);

    // Fills and posts each dirty packet once, with the handler of its first entry in id order, and
    // clears its flag whether or not the handler succeeded. Answers the last post's result, 0 when
    // nothing was posted; without a controller posts nothing, keeps every flag and answers -20004.
    AAX_Result Dispatch();

    // The parameter's value in native byte order: a bool as a 32-bit 1 or 0, a float, a 32-bit
    // integer (4 bytes each) or a double (8 bytes), the first type the parameter offers.
    AAX_Result FillPacketFromParameter(AAX_CParamID id, Packet& packet);

private:
    // Parameter ids in unsigned byte order, a prefix before the longer id; equal ids keep their
    // registration order.
    using HandlerMap = std::multimap<std::string, std::pair<Packet*, AAX_IPacketHandler*>>;

    std::map<int32_t, Packet*> mPacketsHolder;
    HandlerMap mPacketsHandlers;
    AAX_VController* mController;
    AAX_CEffectParameters* mEffectParameters;
    AAX_CThreadMutex mLockGuard;
};

class AAX_IPacketHandler
{
public:
    virtual ~AAX_IPacketHandler() = default;
    virtual AAX_IPacketHandler* Clone() const = 0;
    // Fills packet for the parameter id; 0 on success.
    virtual AAX_Result Call(AAX_CParamID id, AAX_CPacketDispatcher::Packet& packet) const = 0;
};

// A handler that calls a member of its owner: one that takes the id and the packet, or one that
// takes the packet only.
template <class TWorker>
class AAX_CPacketHandler : public AAX_IPacketHandler
{
public:
    typedef AAX_Result (TWorker::*ProcPtrPacket)(AAX_CPacketDispatcher::Packet& packet);
    typedef AAX_Result (TWorker::*ProcPtrIDPacket)(AAX_CParamID id, AAX_CPacketDispatcher::Packet& packet);

    AAX_CPacketHandler(TWorker* owner, ProcPtrPacket callback) : mOwner(owner), mCallback(callback), mCallbackWithID(nullptr) {}
    AAX_CPacketHandler(TWorker* owner, ProcPtrIDPacket callback) : mOwner(owner), mCallback(nullptr), mCallbackWithID(callback) {}

    AAX_IPacketHandler* Clone() const override { return new AAX_CPacketHandler(*this); }

    AAX_Result Call(AAX_CParamID id, AAX_CPacketDispatcher::Packet& packet) const override
    {
        if (mOwner == nullptr)
            return AAX_ERROR_NULL_OBJECT;
        if (mCallbackWithID != nullptr)
            return (mOwner->*mCallbackWithID)(id, packet);
        if (mCallback != nullptr)
            return (mOwner->*mCallback)(packet);
        return AAX_ERROR_NULL_OBJECT;
    }

private:
    TWorker* mOwner;
    ProcPtrPacket mCallback;
    ProcPtrIDPacket mCallbackWithID;
};
