#include "TiffBench.h"

#include "codecs/raster/MemoryRasterTarget.h"
#include "codecs/raster/TiffReader.h"
#include "rtl/MemoryStream.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

String Wide(const std::string& text)
{
    return String(text.begin(), text.end());
}

// PIL's rows: RGB triples, or bits of a bilevel picture (1 white), rows on whole bytes.
bool SameAsPil(TMemoryRasterTarget& target, const TMemoryStream& raw)
{
    const auto* expected = static_cast<const std::uint8_t*>(raw.Memory());
    const std::uint32_t width = target.Width();
    for (std::uint32_t y = 0; y < target.Height(); ++y) {
        const std::uint8_t* row = target.ScanLine(y);
        if (target.PixelFormat() == TRasterPixelFormat::Bits1) {
            const std::size_t bytes = (width + 7) / 8;
            if (std::memcmp(row, expected + y * bytes, bytes) != 0)
                return false;
            continue;
        }
        const std::uint8_t* rgb = expected + std::size_t(y) * width * 3;
        for (std::uint32_t x = 0; x < width; ++x)
            if (row[3 * x] != rgb[3 * x + 2] || row[3 * x + 1] != rgb[3 * x + 1] || row[3 * x + 2] != rgb[3 * x])
                return false;
    }
    return true;
}

}  // namespace

bool IsTiffBench(const std::string& name)
{
    return name.rfind("tiff-", 0) == 0;
}

void ReportTiffFile(const std::string& folder, const std::string& name)
{
    TMemoryStream file;
    file.LoadFromFile(Wide(folder + "/" + name + ".tif"));
    TMemoryStream raw;
    raw.LoadFromFile(Wide(folder + "/" + name + ".raw"));
    TMemoryRasterTarget target;
    double best = 1e30;
    for (int round = 0; round < 7; ++round) {
        const auto start = std::chrono::steady_clock::now();
        file.SetPosition(0);
        TColorManager converter;
        TImageProperties properties;
        TTiffReader(converter, properties).Load(file, target);
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    if (!SameAsPil(target, raw))
        throw std::runtime_error(name + ": loaded pixels differ from PIL's");
    std::printf("%s %.2f %.1f\n", name.c_str(), best, double(raw.Size()) / 1e6);
}
