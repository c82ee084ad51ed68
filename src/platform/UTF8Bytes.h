#pragma once

// The UTF-8 form of one code point above U+007F, byte by byte, for the
// hand-written text forms (save-info records, file references) that encode
// every character of every path they hold.
namespace UTF8Bytes {

template <typename WriteByte> inline void ForEach(char32_t point, WriteByte&& write)
{
    if (point < 0x800) {
        write(0xC0 | (point >> 6));
    } else {
        if (point < 0x10000) {
            write(0xE0 | (point >> 12));
        } else {
            write(0xF0 | (point >> 18));
            write(0x80 | ((point >> 12) & 0x3F));
        }
        write(0x80 | ((point >> 6) & 0x3F));
    }
    write(0x80 | (point & 0x3F));
}

} // namespace UTF8Bytes
