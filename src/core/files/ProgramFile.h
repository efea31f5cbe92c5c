#pragma once
// The ".dat" program file: 739 bytes, little-endian on every host, written from the live editor
// and read back into the load buffer (snapshot slot 0), plus the open and save steps the window
// runs around them. Nothing here throws: every outcome comes back as a TFileResult.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/editor/Snapshot.h"

namespace Mendrova {

class TEditor;

inline constexpr std::string_view ProgramFileSignature = "Quornisk V1.0";
inline constexpr std::size_t ProgramFileSize = 739;

using TProgramFileBytes = std::array<std::uint8_t, ProgramFileSize>;

// The whole file for the editor as it stands: the signature, then WriteTimes, WriteCycles and
// WritePages. Value labels are packed from where they are displayed, so the page's scrolling
// shows in bits 8 to 31 of their words.
TProgramFileBytes WriteProgramFile(const TEditor& editor);

// ReadTimes, ReadCycles and ReadPages: the bytes after the signature go field by field into
// the snapshot, in file order. Bytes beyond the file's 739 are ignored; where the bytes run out,
// the rest of the snapshot (even the high bytes of a half-read word) keeps what it held. No value
// is checked.
void ReadProgramFile(std::span<const std::uint8_t> afterSignature, TEditorSnapshot& slot);

// ---- Open and save -----------------------------------------------------------------------------

enum class TFileStatus : std::uint8_t {
    Done,
    NotExists,     // shown as Message in a box captioned ErrorCaption
    BadSignature,  // shown as Message in a box captioned ErrorCaption
    OpenFailed,    // the rest are shown in the application's error box
    ReadFailed,
    CreateFailed,
    WriteFailed,
};

struct TFileResult {
    TFileStatus Status = TFileStatus::Done;
    std::string Message;  // empty when done

    bool Ok() const { return Status == TFileStatus::Done; }
};

namespace ProgramFileTexts {
inline constexpr std::string_view ErrorCaption = "Error";
inline constexpr std::string_view NotExists = "File is not exists...";
inline constexpr std::string_view BadSignature = "File is error...";
}  // namespace ProgramFileTexts

// Open: the file must exist, be a regular file, open and start with the signature; then it is
// read into the slot (the caller restores the editor from it). On any failure the slot is
// untouched. Nothing waits on a file that cannot deliver its bytes.
TFileResult OpenProgramFile(const std::string& path, TEditorSnapshot& slot);

// The open command's steps on a file's content (at most its first 739 bytes matter): the
// signature check, then the reader.
TFileResult LoadProgramFile(std::span<const std::uint8_t> file, TEditorSnapshot& slot);

// Save, the safe way (SafeSave.h): a failure leaves the file as it was, or at the very last step
// holding the whole new program, and the message of a failure after the file was opened says
// which on a line of its own.
TFileResult SaveProgramFile(const std::string& path, std::span<const std::uint8_t> bytes);
TFileResult SaveProgramFile(const std::string& path, const TEditor& editor);

// The part of a file name after its last separator, "\" or "/" (the whole name without one).
std::string FileNamePart(std::string_view fileName);

}  // namespace Mendrova
