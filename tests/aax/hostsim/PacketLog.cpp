/*
 * Keeps a log of the PostPacket calls that reach one controller host object. Each call's port and
 * a copy of its bytes are appended under a lock, and the call answers with the AnswerWith
 * function, or 0 if none is set. Posts hands out a copy of the log, so a reader gets a snapshot.
 */
#include "PacketLog.h"

namespace hostsim
{
PacketLog::PacketLog(HostObject& object)
{
    object.Answer(ControllerInterface(), 12, [this](const Call& call) {
        // Argument 0 is the port, 1 the packet's address and 2 its byte count; the bytes are
        // copied here so the log does not rest on the caller's buffer.
        const auto* data = static_cast<const uint8_t*>(call.args.at(1).Pointer());
        const auto size = size_t(call.args.at(2).Int());
        PostedPacket packet{int32_t(call.args.at(0).Int()), std::vector<uint8_t>(data, data + size)};

        std::lock_guard<std::mutex> lock(mLock);
        mPosts.push_back(packet);
        // The answer function runs while mLock is held, so it must not call Posts, Ports, Clear or
        // AnswerWith on this log, or it would wait on itself.
        return mAnswer ? mAnswer(packet) : 0;
    });
}

void PacketLog::AnswerWith(std::function<int32_t(const PostedPacket&)> answer)
{
    std::lock_guard<std::mutex> lock(mLock);
    mAnswer = std::move(answer);
}

std::vector<PostedPacket> PacketLog::Posts() const
{
    std::lock_guard<std::mutex> lock(mLock);
    return mPosts;
}

std::vector<int32_t> PacketLog::Ports() const
{
    // Works on the copy Posts returns, so the lock is not held while the ports are gathered.
    std::vector<int32_t> ports;
    for (const PostedPacket& packet : Posts())
        ports.push_back(packet.port);
    return ports;
}

void PacketLog::Clear()
{
    std::lock_guard<std::mutex> lock(mLock);
    mPosts.clear();
}
} // namespace hostsim
