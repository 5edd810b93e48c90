// Any bytes as a receive filter table file (".rft"): the decoding and the loading of its image into the twelve
// channels, as the filter table dialog makes them. A refused or damaged file leaves what the caller held. The image
// built from the loaded channels writes a file that decodes, and from the second write on every write loads to the same
// image again.
#include "ConfigFuzzSupport.h"

#include "filters/FilterTableImage.h"

#include <cstdlib>
#include <memory>

namespace {

struct Loaded {
    filters::FilterBank bank;
    uint32_t block[filters::kFilterChannels] = {};
    uint32_t pass[filters::kFilterChannels] = {};
};

QStringList LoadAndBuild(const filters::FilterFileContent &content, Loaded *l)
{
    filters::FilterImageLoad load;
    filters::LoadFilterTableImage(content.version, content.lines, 0xFFFu, l->bank, l->block, l->pass, &load);
    if (load.lowestLoadedChannel < 0 || load.lowestLoadedChannel > filters::kFilterChannels)
        std::abort();
    return filters::BuildFilterTableImage(l->bank, l->block, l->pass, false);
}

// The image after writing it to a file, reading that back and loading it into the channels again.
QStringList RoundTrip(const QStringList &image)
{
    filters::FilterFileContent back;
    QString detail;
    if (filters::DecodeFilterTableFile(filters::EncodeFilterTableFile(image), &back, &detail) !=
        filters::FilterFileStatus::Ok)
        std::abort(); // a written file must read
    auto loaded = std::make_unique<Loaded>();
    return LoadAndBuild(back, loaded.get());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::ConfigInitialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A refused or damaged file gives nothing: what the caller held stays as it was.
    filters::FilterFileContent content;
    content.version = QStringLiteral("held");
    content.lines = {QStringLiteral("held line")};
    QString detail;
    if (filters::DecodeFilterTableFile(fuzz_support::Bytes(data, size), &content, &detail) !=
        filters::FilterFileStatus::Ok) {
        if (content.version != QLatin1String("held") || content.lines != QStringList{QStringLiteral("held line")})
            std::abort();
        return 0;
    }
    auto first = std::make_unique<Loaded>();
    const QStringList image = LoadAndBuild(content, first.get());

    // The first write may change what the file had (texts outside the 8-bit code page, rows of the old form);
    // from then on a write and a read give the same image.
    const QStringList written = RoundTrip(image);
    if (RoundTrip(written) != written)
        std::abort();
    return 0;
}
