#pragma once
// Test-only writer of older binary configuration files, which the program itself never writes: the body and the
// view sections laid out field by field from a plain image, for the version the image names, then the text
// trailer. The pieces are reachable apart so their sizes can be checked.
#include "config/BinaryConfigImage.h"
#include "platform/Archive.h"

#include <QByteArray>

namespace binary_config_test {

using namespace binary_config;

class Builder {
public:
    // The whole file: version, body, the image's sections and the trailer listing their kinds.
    static QByteArray File(const Image &image);
    // The file without its trailer.
    static QByteArray Body(const Image &image);

    static QByteArray TriggerRecordBytes(const TriggerRecord &r);
    static QByteArray TriggerBlockBytes(const TriggerBlock &t);
    static QByteArray ControllerBytes(const ChannelController &c, bool withErrorLevel);
    static QByteArray GraphBytes(const SignalGraph &g);

    // The byte offsets at which the blocks of the body and the sections begin, in file order (for cutting).
    static std::vector<qsizetype> BlockOffsets(const Image &image);

private:
    explicit Builder(const Image &image) : m_image(image) {}
    bool From(const char *version) const;
    bool Is(const char *version) const;

    void Str(const QString &s) { m_w.WriteString(s); }
    void I32(int32_t v) { m_w.WriteI32(v); }
    void Placement(const SavedPlacement &p);
    void Trigger(const TriggerRecord &r);
    void Triggers(const TriggerBlock &t);
    void Controller(const ChannelController &c, bool withErrorLevel);
    void Graph(const SignalGraph &g);
    void DbSignal(const DbSignalRecord &r);
    void ManualSignal(const ManualSignalRecord &r);
    void DbLists(const SignalLists &lists);
    void ManualLists(const SignalLists &lists);
    void WriteBody();
    void WriteSection(const ViewSection &v);
    void Mark() { m_marks.push_back(m_w.Data().size()); }

    const Image &m_image;
    platform::ArchiveWriter m_w;
    std::vector<qsizetype> m_marks;
};

// An image of the version with something distinctive in every block (channels named, graphs with signals,
// triggers, LIN channels, signal lists), the base of the tests' files.
Image FullImage(const char *version);

} // namespace binary_config_test
