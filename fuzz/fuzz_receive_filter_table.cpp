// Any bytes as a receive filter table file (".rft"): the decoding and the loading of its image into the twelve
// channels, as the filter table dialog makes them. The image built from the loaded channels writes a file that
// decodes and loads to the same image again.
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::ConfigInitialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    filters::FilterFileContent content;
    QString detail;
    if (filters::DecodeFilterTableFile(fuzz_support::Bytes(data, size), &content, &detail) != filters::FilterFileStatus::Ok)
        return 0;
    auto first = std::make_unique<Loaded>();
    const QStringList image = LoadAndBuild(content, first.get());

    filters::FilterFileContent back;
    if (filters::DecodeFilterTableFile(filters::EncodeFilterTableFile(image), &back, &detail) != filters::FilterFileStatus::Ok)
        std::abort();
    auto second = std::make_unique<Loaded>();
    if (LoadAndBuild(back, second.get()) != image)
        std::abort();
    return 0;
}
