#include "codecs/png/ZText.h"

#include <zlib.h>

namespace {

String ZlibMessage(const z_stream& stream, int code)
{
    const char* text = stream.msg ? stream.msg : zError(code);
    return Utf8ToString(text ? text : "");
}

}  // namespace

bool InflateText(const uint8_t* input, size_t size, std::vector<uint8_t>& output, String& message)
{
    output.clear();
    z_stream stream{};
    int code = inflateInit(&stream);
    if (code != Z_OK) {
        message = ZlibMessage(stream, code);
        return false;
    }
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(size);
    uint8_t buffer[256];
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        code = inflate(&stream, Z_NO_FLUSH);
        output.insert(output.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        // Input used up without the stream's end, or no progress: the data is cut short.
        if (code == Z_BUF_ERROR || (code == Z_OK && stream.avail_in == 0 && stream.avail_out != 0))
            code = Z_DATA_ERROR;
        if (code == Z_NEED_DICT)
            code = Z_DATA_ERROR;
        if (output.size() > kMaxInflatedText)
            code = Z_MEM_ERROR;
    } while (code == Z_OK);
    if (code != Z_STREAM_END)
        message = ZlibMessage(stream, code);
    inflateEnd(&stream);
    return code == Z_STREAM_END;
}

bool DeflateText(const uint8_t* input, size_t size, int level, std::vector<uint8_t>& output, String& message)
{
    output.clear();
    z_stream stream{};
    int code = deflateInit(&stream, level);
    if (code != Z_OK) {
        message = ZlibMessage(stream, code);
        return false;
    }
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(size);
    uint8_t buffer[256];
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        code = deflate(&stream, Z_FINISH);
        output.insert(output.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    } while (code == Z_OK);
    if (code != Z_STREAM_END)
        message = ZlibMessage(stream, code);
    deflateEnd(&stream);
    return code == Z_STREAM_END;
}
