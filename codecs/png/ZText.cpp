#include "codecs/png/ZText.h"

#include <zlib.h>

namespace {

String ZlibMessage(const z_stream& stream, int code)
{
    const char* text = stream.msg ? stream.msg : zError(code);
    return Utf8ToString(text ? text : "");
}

// Runs the whole input through the stream in rounds of 256 output bytes, gathering the output, for
// as long as round answers Z_OK; answers the last code.
template <class Round>
int Pump(z_stream& stream, const uint8_t* input, size_t size, std::vector<uint8_t>& output, Round round)
{
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(size);
    uint8_t buffer[256];
    int code = Z_OK;
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        code = round();
        output.insert(output.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    } while (code == Z_OK);
    return code;
}

bool Succeeded(const z_stream& stream, int code, String& message)
{
    if (code != Z_STREAM_END)
        message = ZlibMessage(stream, code);
    return code == Z_STREAM_END;
}

}  // namespace

bool InflateText(const uint8_t* input, size_t size, std::vector<uint8_t>& output, String& message)
{
    output.clear();
    z_stream stream{};
    int code = inflateInit(&stream);
    if (code == Z_OK) {
        code = Pump(stream, input, size, output, [&] {
            const int result = inflate(&stream, Z_NO_FLUSH);
            if (output.size() > kMaxInflatedText)
                return Z_MEM_ERROR;
            // Input used up before the stream's end, or no progress: the data is cut short. A preset
            // dictionary cannot be had.
            if (result == Z_BUF_ERROR || result == Z_NEED_DICT ||
                (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0))
                return Z_DATA_ERROR;
            return result;
        });
        inflateEnd(&stream);
    }
    return Succeeded(stream, code, message);
}

bool DeflateText(const uint8_t* input, size_t size, int level, std::vector<uint8_t>& output, String& message)
{
    output.clear();
    z_stream stream{};
    int code = deflateInit(&stream, level);
    if (code == Z_OK) {
        code = Pump(stream, input, size, output, [&] { return deflate(&stream, Z_FINISH); });
        deflateEnd(&stream);
    }
    return Succeeded(stream, code, message);
}
