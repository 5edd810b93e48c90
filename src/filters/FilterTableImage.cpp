#include "filters/FilterTableImage.h"

#include "filters/FilterBankRows.h"
#include "platform/Archive.h"

namespace filters {

namespace {

const char *const kTitles[kFilterColumns] = {"No",
                                             "Name",
                                             "Type",
                                             "Frame ID",
                                             "Data",
                                             "State",
                                             "Sel",
                                             "Protocol",
                                             "FrameData",
                                             "MsgMsk",
                                             "DataStr",
                                             "DataMsk",
                                             "Bit/Nib",
                                             "Hex/Dec",
                                             "Frame/EngVal",
                                             "bFiltOnSingleVal",
                                             "bUseDatabase",
                                             "fOffset",
                                             "fResolution",
                                             "fSigLowLmt",
                                             "fSigUppLmt",
                                             "fRngLowVal",
                                             "fRngUppVal",
                                             "fSigValue",
                                             "uchChnlId",
                                             "uchDataFmt",
                                             "uchDataType",
                                             "uchOperator",
                                             "uchProtoId",
                                             "uchSigAcr",
                                             "uchSigName",
                                             "uchSigLen",
                                             "uchAsciiDt",
                                             "uchStrtBit",
                                             "uchStrtByte",
                                             "uchUnitDesc",
                                             "uchDataTypeString",
                                             "uchOperatorString"};

const int kWidths[kFilterColumns] = {30, 120, 70, 90, 150, 60, 0, 80};

const char *const kProtocolNames[9] = {
    "",      "CAN - STD", "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)",
    "J1939", "LIN_1x",    "LIN_2x"};

const QString kVersion3 = QStringLiteral("ver3.0");
const QString kVersion2 = QStringLiteral("ver2.1.1");

// The 38 column texts of an older row (11 fields: No, Type, Frame ID, Data, State, Sel, protocol code,
// FrameData, MsgMsk, DataStr, DataMsk); r is the row's index within its channel.
QStringList ConvertVersion2Row(const QStringList &f, int r)
{
    QStringList row;
    row.reserve(kFilterColumns);
    QString protocol = f[6];
    if (protocol == QLatin1String("0"))
        protocol = QStringLiteral("CAN - STD");
    else if (protocol == QLatin1String("1"))
        protocol = QStringLiteral("CAN - EXT");
    row << f[0] << QStringLiteral("Filter %1").arg(r + 1) << f[1] << f[2] << f[3] << f[4] << f[5] << protocol << f[7]
        << f[8] << f[9] << f[10] << QStringLiteral("2") << QStringLiteral("1") << QStringLiteral("1");
    while (row.size() < kFilterColumns)
        row << QString();
    return row;
}

} // namespace

const char *FilterColumnTitle(int column)
{
    return column >= 0 && column < kFilterColumns ? kTitles[column] : "";
}

int FilterColumnWidth(int column)
{
    return column >= 0 && column < 8 ? kWidths[column] : 0;
}

QString FilterSectionLine(int channel)
{
    return QStringLiteral("Elemnts of CAN CH%1").arg(channel);
}

QStringList BuildFilterTableImage(const FilterBank &bank, uint32_t block[kFilterChannels],
                                  uint32_t pass[kFilterChannels], bool keepChannel1Numbers)
{
    QStringList image;
    for (int c = 0; c < kFilterChannels; ++c) {
        if (block[c] == 0 && pass[c] == 0)
            pass[c] = 1;
        const qsizetype rows = FilterChannelRowCount(bank[c]);
        for (qsizetype r = 0; r < rows; ++r) {
            for (int col = 0; col < kFilterColumns; ++col) {
                if (col == 0 && !(c == 0 && keepChannel1Numbers))
                    image << QString::number(r + 1);
                else
                    image << bank[c][col].value(r);
            }
        }
        if (pass[c] != 0)
            image << QStringLiteral("Pass");
        if (block[c] != 0)
            image << QStringLiteral("Block");
        image << FilterSectionLine(c + 1);
    }
    return image;
}

QByteArray EncodeFilterTableFile(const QStringList &image)
{
    platform::ArchiveWriter ar;
    ar.WriteString(kVersion3);
    ar.WriteI32(int32_t(image.size()));
    for (const QString &line : image)
        ar.WriteString(line);
    return ar.Take();
}

FilterFileStatus DecodeFilterTableFile(const QByteArray &bytes, FilterFileContent *content, QString *detail)
{
    platform::ArchiveReader ar(bytes);
    FilterFileContent read;
    try {
        read.version = ar.ReadString();
        if (read.version != kVersion3 && read.version != kVersion2)
            return FilterFileStatus::VersionRejected;
        const int32_t count = ar.ReadI32();
        if (count < 0) {
            if (detail)
                *detail = QStringLiteral("The file gives %1 as its number of lines.").arg(count);
            return FilterFileStatus::Damaged;
        }
        // Every line takes at least its one length byte: a count beyond the bytes left cannot be right.
        if (count > 0 && qint64(count) > qint64(bytes.size()) - ar.Position()) {
            if (detail)
                *detail =
                    QStringLiteral("The file holds %1 lines but ends after %2 bytes.").arg(count).arg(bytes.size());
            return FilterFileStatus::Damaged;
        }
        for (int32_t i = 0; i < count; ++i)
            read.lines << ar.ReadString();
    } catch (const platform::ArchiveException &e) {
        if (detail)
            *detail = e.message();
        return FilterFileStatus::Damaged;
    }
    if (content)
        *content = std::move(read);
    return FilterFileStatus::Ok;
}

void LoadFilterTableImage(const QString &version, const QStringList &image, uint32_t enabledMask, FilterBank &bank,
                          uint32_t block[kFilterChannels], uint32_t pass[kFilterChannels], FilterImageLoad *load)
{
    for (auto &row : load->channelProtocols)
        for (uint8_t &b : row)
            b = 0;
    const bool v3 = version == kVersion3;
    if (!v3 && version != kVersion2)
        return;
    const int width = v3 ? kFilterColumns : 11;

    // Sections: channel n's lines run up to its own section line; the next channel starts behind it.
    // Older files name the LIN protocols "LIN" and "LIN2"; only the protocol cell of a row is renamed, so a
    // filter that is itself called "LIN" keeps its name.
    const int protocolField = v3 ? 7 : 6;
    qsizetype cursor = 0;
    for (int n = 1; n <= kFilterChannels; ++n) {
        if (n >= 2)
            ++cursor;
        const QString terminator = FilterSectionLine(n);
        for (qsizetype k = 0; cursor < image.size() && image[cursor] != terminator; ++k) {
            QString line = image[cursor];
            if (k % width == protocolField) {
                if (line == QLatin1String("LIN2"))
                    line = QStringLiteral("LIN_2x");
                else if (line == QLatin1String("LIN"))
                    line = QStringLiteral("LIN_1x");
            }
            if (v3) {
                for (int code = 1; code <= 8; ++code) {
                    if (line == QLatin1String(kProtocolNames[code]))
                        load->channelProtocols[n][code] = 1;
                }
            } else {
                if ((n == 1 && line == QLatin1String("07FF")) || (n >= 2 && line == QLatin1String("7FF")))
                    load->channelProtocols[n][1] = 1;
                if (line == QLatin1String("1FFFFFFF"))
                    load->channelProtocols[n][2] = 1;
            }
            load->sections[n - 1] << line;
            ++cursor;
        }
    }

    for (int n = kFilterChannels; n >= 1; --n) {
        const QStringList &section = load->sections[n - 1];
        if (section.isEmpty() || ((enabledMask >> (n - 1)) & 1u) == 0)
            continue;
        const QString &last = section.last();
        if (last == QLatin1String("Pass")) {
            load->radioPass = 1;
            load->radioBlock = 0;
        } else if (last == QLatin1String("Block")) {
            load->radioBlock = 1;
            load->radioPass = 0;
        }
        QVector<QStringList> rows;
        const qsizetype count = section.size() / width;
        for (qsizetype r = 0; r < count; ++r) {
            const QStringList fields = section.mid(r * width, width);
            rows << (v3 ? fields : ConvertVersion2Row(fields, int(r)));
        }
        SetFilterChannelRows(bank[n - 1], rows);
        block[n - 1] = load->radioBlock;
        pass[n - 1] = load->radioPass;
        load->lowestLoadedChannel = n;
        load->shownRows = rows;
    }
}

} // namespace filters
