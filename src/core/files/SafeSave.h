#pragma once
// Saving a file so that a save that fails never leaves it half old and half new, never drops or
// widens what the file carried, and never writes through a link that another user planted.
//
// The name is followed through its links to the file they end at, which need not exist yet: the
// save writes there, and the links stay. A link is followed only where the system's own guard
// against planted links (Linux's fs.protected_symlinks) would follow it, whatever the machine's
// setting: in a sticky folder that everyone may write to, such as /tmp, only a link that belongs
// to the saver or to the folder's owner. This is decided as the file is written, and the file is
// opened without following a link, so a link swapped in meanwhile is looked at too.
//
// A new file, and an existing one that a rename keeps what it was (a regular file of one name,
// the saver's own, with no extended attribute, access list or flag of the user's), are replaced
// by a temporary file beside them once all of it is written and flushed. Any other file is
// written in place, in an order that needs to keep only the bytes it overwrites (SafeSave.cpp).
// No temporary file outlives the save.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Mendrova {

// What a failed save leaves under the name.
enum class TSaveLeft : std::uint8_t {
    NoFile,      // there was no file, and none was made
    AsItWas,     // the old file, untouched or put back as it was
    NewContent,  // the whole new content, which the disk has not confirmed it holds
    Unknown,     // the old bytes could not be put back: part of the new content may stand in them
};

struct TSaveFailure {
    enum class TStep : std::uint8_t {
        Create,  // the file could not be made or opened for writing; nothing was written
        Read,    // the old bytes a failure would put back could not be read; nothing was written
        Write,   // writing, flushing, cutting or renaming failed
    };
    TStep Step = TStep::Create;
    int Error = 0;  // the system's error number
    TSaveLeft Left = TSaveLeft::AsItWas;

    friend bool operator==(const TSaveFailure&, const TSaveFailure&) = default;
};

std::optional<TSaveFailure> SaveFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace Mendrova
