// The host's side of data packets: a controller host object whose PostPacket (position 12 of
// AAX_IACFController) keeps a copy of every packet posted, in order.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "HostInterfaces.h"

namespace hostsim
{
struct PostedPacket
{
    int32_t port;
    std::vector<uint8_t> bytes;
};

class PacketLog
{
public:
    // Answers the controller's PostPacket on object, which must offer AAX_IACFController.
    explicit PacketLog(HostObject& object);

    // What each post answers (by default 0).
    void AnswerWith(std::function<int32_t(const PostedPacket&)> answer);

    std::vector<PostedPacket> Posts() const;
    std::vector<int32_t> Ports() const;
    void Clear();

private:
    mutable std::mutex mLock;
    std::vector<PostedPacket> mPosts;
    std::function<int32_t(const PostedPacket&)> mAnswer;
};
} // namespace hostsim
