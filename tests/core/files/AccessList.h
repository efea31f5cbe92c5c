#pragma once
// An access list as the system keeps it, the extended attribute that setfacl writes
// (system.posix_acl_access, or system.posix_acl_default on a folder).

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace Mendrova::Testing {

// The owner, one more user, the owning group and the mask with the rights given (4 read, 2 write,
// 1 execute), nothing for others.
inline std::string AccessList(int owner, uid_t user, int userRights, int group, int mask)
{
    struct [[gnu::packed]] TEntry {
        std::uint16_t Tag, Rights;
        std::uint32_t Id;
    };
    constexpr std::uint32_t Undefined = 0xFFFFFFFF;
    const std::uint32_t version = 2;
    const TEntry entries[] = {{0x01, std::uint16_t(owner), Undefined}, {0x02, std::uint16_t(userRights), user},
                              {0x04, std::uint16_t(group), Undefined}, {0x10, std::uint16_t(mask), Undefined},
                              {0x20, 0, Undefined}};
    std::string list(reinterpret_cast<const char*>(&version), sizeof version);
    list.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return list;
}

}  // namespace Mendrova::Testing
