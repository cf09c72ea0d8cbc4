// Text files through a 4001-byte buffer taken from the heap for the one
// operation. Lines end with CR LF, LF or CR on reading; CR LF on writing.
// Writing goes to a new file of a random name beside the target (made new,
// never through a link: pc::dos::createTemporary), which replaces the target
// only when everything was written: a failed write loses nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "common/short_string.h"

namespace zel {

constexpr std::size_t textBufferSize = 4001;

// Owns what it holds: a file still open when it goes is closed (a write is
// abandoned, its temporary removed) and the buffer is given back.
struct TextFile {
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    int handle = -1;
    std::uint8_t* buffer = nullptr;           // from the heap, textBufferSize bytes
    const std::uint8_t* bytes = nullptr;      // reading bytes in memory instead of a file
    std::string* sink = nullptr;              // writing to memory instead of a file
    std::size_t fill = 0, pos = 0;
    bool writing = false;
    bool endOfData = false;      // the host has no more bytes
    int error = 0;               // first DOS error met
    std::string target;          // DOS path the file will have
    std::string temporary;       // DOS path written to
};

// 0 or a DOS error code; on failure nothing stays open or allocated.
int openTextRead(TextFile& f, std::string_view dosPath);
int openTextWrite(TextFile& f, std::string_view dosPath);
// Reads lines from bytes the caller keeps until the file is closed.
void openTextBytes(TextFile& f, std::string_view bytes);
// Writes lines to the end of out, which the caller keeps until the close.
void openTextMemory(TextFile& f, std::string& out);
bool textOpen(const TextFile& f);

bool textEof(TextFile& f);
// Reads one line; keeps at most maxKeep characters, skips the rest of the line.
std::string readTextLine(TextFile& f, std::size_t maxKeep);
template <std::size_t N>
void readLine(TextFile& f, menulib::ShortString<N>& into) { into = readTextLine(f, N); }

// The next bytes as they come (for a reader that splits lines itself); empty
// at the end. Valid until the next read.
std::string_view readTextChunk(TextFile& f);

// Writes text and CR LF; 0 or a DOS error code. After the first failure
// nothing more is written and that error is returned again.
int writeTextLine(TextFile& f, std::string_view text);
// Writes bytes as they are; as writeTextLine otherwise.
int writeTextBytes(TextFile& f, std::string_view bytes);
// Reading: closes. Writing: flushes and, unless an error happened, puts the
// file in place. Returns the first error (0 = all written). Always releases
// the buffer.
int closeText(TextFile& f);

}  // namespace zel
