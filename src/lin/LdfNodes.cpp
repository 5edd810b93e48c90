// The Nodes and Node_attributes sections: the master and the slaves, and each node's attributes.
#include "lin/LdfParser.h"
#include "lin/LdfReadRules.h"
#include "lin/LdfSectionText.h"

#include "platform/CLocaleNumbers.h"

#include <QRegularExpression>

using namespace ldf;

// Nodes: the master with its time base and jitter, then the slaves; indexes count from 1 in this order.
bool LDFParser::ReadNodes(const QString &text, qsizetype &pos)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    qsizetype at = 0;
    t_takenHeadings.clear(); // the first reader of a parse
    t_namedHeadings.clear();
    const Found f = Section(text, "Nodes", pos, &body, &end, &at);
    // The search is case-sensitive and takes whole words only, so "Diagnostic_signals" does not
    // count as the Signals heading.
    const QRegularExpressionMatch sig = QRegularExpression(QStringLiteral("\\bSignals\\b")).match(text, pos);
    // A Signals heading in front of the Nodes heading means the sections are out of order, which
    // is reported like a missing section.
    if (f == Found::Missing || (sig.hasMatch() && sig.capturedStart() < at))
        return Fail(QStringLiteral("Parsing aborted due to missing \"Nodes\" section"));
    if (f == Found::BadBraces) {
        // The block needs no "{": it reads from the heading up to the first "}" (or the end of the file).
        const qsizetype from = at + qsizetype(qstrlen("Nodes"));
        // With no "}" left in the file, mid() with -1 takes all the remaining text and the section
        // ends at the end of the file.
        const qsizetype close = text.indexOf(QLatin1Char('}'), from);
        body = text.mid(from, close < 0 ? -1 : close - from);
        end = close < 0 ? text.size() : close + 1;
        // If Signals begins before that end, the "}" found closes a later section and the Nodes
        // block has none of its own, so nothing marks where it stops.
        if (sig.hasMatch() && sig.capturedStart() < end)
            return Fail(QStringLiteral("Parsing aborted due to missing \"Nodes\" section"));
        // A "{" inside the text means that more than the opening brace after the heading is out of
        // place, and the block is refused. "Nodes Master: M, 5 ms, 0.1 ms; Slaves: S1; }" has none
        // and is read on.
        if (body.contains(QLatin1Char('{')))
            return Fail(QStringLiteral("Parsing aborted since \"Nodes\" section is not in a valid format"));
        // Read all the same, but said first: what the file lacks here is often what later problems come from.
        Warn(
            QStringLiteral("Opening brace \"{\" missing after the \"Nodes\" heading at line %1").arg(LineOf(text, at)));
    }
    if (!SplitItems(body, &items))
        return Fail(QStringLiteral("Parsing aborted since \"Nodes\" section is not in a valid format"));
    bool master = false, slaves = false;
    uint32_t next = 1;
    // Empty and repeated names use up no index, so the indexes have no gaps: master M with the
    // slaves S1, M, S2 gives M 1, S1 2 and S2 3. The maps are keyed by the full name, while the
    // name inside the record is cut to 259 characters.
    auto addNode = [&](const QString &name) {
        if (name.isEmpty() || nodeIndex.contains(name))
            return;
        nodeIndex.insert(name, next);
        LdfNodeRecord r;
        r.name = name.left(259);
        r.index = uint16_t(next);
        nodes.insert(name, r);
        ++next;
    };
    for (const Item &it : items) {
        const qsizetype colon = it.head.indexOf(QLatin1Char(':'));
        // An item without a colon can be neither the Master nor the Slaves line and is passed over
        // without a warning.
        if (colon < 0)
            continue;
        const QString key = it.head.left(colon).trimmed();
        const QString rest = it.head.mid(colon + 1);
        if (key == QLatin1String("Master")) {
            // "M, 5 ms, 0.1 ms" gives the name, the time base and the jitter. value() returns an
            // empty text for a part that is not there, so a short line does not index past the
            // list.
            const QStringList parts = rest.split(QLatin1Char(','));
            masterNode = parts.value(0).trimmed();
            timeBaseMs = TimeValue(parts.value(1));
            jitterMs = TimeValue(parts.value(2));
            // Indexes are given as the lines are met, so the master has index 1 when its line
            // stands before the Slaves line.
            addNode(masterNode);
            master = true;
        } else if (key == QLatin1String("Slaves")) {
            for (const QString &n : Words(rest, ",;:"))
                addNode(n);
            slaves = true;
        }
    }
    // Both keywords must have been seen. A Slaves line that names no node still counts, because
    // the flag is set by the keyword and not by the names.
    if (!master || !slaves)
        return Fail(QStringLiteral("Parsing aborted since \"Nodes\" section is not in a valid format"));
    // The position moves on only after success; Parse hands it to ReadSignals, which goes on
    // behind this block.
    pos = end;
    return true;
}

// Node attributes (a LIN 1.x file may do without).
bool LDFParser::ReadNodeAttributes(const QString &text)
{
    QString body;
    qsizetype end = 0;
    QVector<Item> items;
    // The search starts at the beginning of the text, not where the earlier readers stopped, so
    // this section does not depend on their position.
    const Found f = Section(text, "Node_attributes", 0, &body, &end);
    if (f == Found::Missing) {
        // Parse sets the version to -1 and the header check leaves it there for a J2602 file, so
        // such a file needs the section too. Version 1.3 passes without it, 2.1 does not. When it
        // passes, items is empty and the loop below does nothing.
        if (!(g_fLdfProtocolVersion > 0.0f && g_fLdfProtocolVersion < 2.0f))
            return Fail(QStringLiteral("Parsing aborted due to missing \"Node_attributes\" in the LDF File"));
    } else if (f == Found::BadBraces || !SplitItems(body, &items)) {
        return Fail(QStringLiteral("Parsing aborted due to Brace mismatch in the section \"Node_attributes\""));
    }
    for (const Item &node : items) {
        if (!node.block)
            continue;
        const QString name = node.head.trimmed();
        // This is a copy of the record ReadNodes made, so the node keeps its index. A name the
        // Nodes section did not list starts from an empty record with index 0. A second block for
        // the same node starts from the values of the first and changes only what it states again.
        LdfNodeRecord rec = nodes.value(name);
        if (rec.name.isEmpty())
            rec.name = name;
        QVector<Item> lines;
        if (!SplitItems(node.body, &lines))
            return Fail(QStringLiteral("Parsing aborted due to Brace mismatch in the section \"Node_attributes\""));
        for (const Item &l : lines) {
            // A block has its keyword alone in the head, while a plain line has it in front of the
            // "=": "P2_min = 50 ms" gives "P2_min".
            const QString key = (l.block ? l.head : l.head.section(QLatin1Char('='), 0, 0)).trimmed();
            const QString value = ValueAfterEquals(l.head);
            if (key == QLatin1String("LIN_protocol")) {
                rec.linProtocol = Unquote(value).left(19);
                const double v = platform::AtoF(rec.linProtocol);
                // In a J2602 file the version is not a plain number ("J2602_1_1.0"), so the range
                // is checked for other files only.
                if (g_bLdfJ2602 == 0 && (v < 0.01 || v > 99.99))
                    Warn(QStringLiteral("LIN Protocol Version is out of range in Node_attributes section for node - ") +
                         name);
            } else if (key == QLatin1String("configured_NAD")) {
                bool frac = false;
                rec.configuredNad = Integer(value, &frac);
                if (frac)
                    Warn(QStringLiteral("\"configured_NAD\" shall be an \"Integer\" value in the Node_attributes "
                                        "section for node - ") +
                             name,
                         false);
                // The value stays in the record even when it is out of range; the warning does not
                // end the parse. A value of 0 is warned about as well.
                if (rec.configuredNad < 1 || rec.configuredNad > 127)
                    Warn(QStringLiteral("\"configured_NAD\" out of Range ( 1 - 127 ) in Node_attributes section "
                                        "for node - ") +
                         name);
            } else if (key == QLatin1String("product_id")) {
                // The parts are supplier, function and variant, in this order. A missing part is
                // read as an empty text.
                const QStringList ids = value.split(QLatin1Char(','));
                // One flag for each part, so that the warning can name the one that is not an
                // integer.
                bool fracs[3] = {};
                rec.supplierId = Integer(ids.value(0), &fracs[0]);
                rec.functionId = Integer(ids.value(1), &fracs[1]);
                rec.variant = Integer(ids.value(2), &fracs[2]);
                if (fracs[0])
                    Warn(
                        QStringLiteral("Supplier ID shall be an \"Integer in the Node_attributes section for node - ") +
                            name,
                        false);
                if (fracs[1])
                    Warn(QStringLiteral("Function Id shall be \"Integer\" value in the Node_attributes section for "
                                        "node - ") +
                             name,
                         false);
                if (fracs[2])
                    Warn(QStringLiteral("Variant shall be an \"Integer\" value in the Node_attributes section for "
                                        "node - ") +
                             name,
                         false);
                // The three numbers are unsigned, so only their upper limits need a check; 0 is
                // accepted for each. A value above its limit is warned about and kept.
                if (rec.supplierId > 0x7FFE)
                    Warn(QStringLiteral(
                             "Supplier ID out of Range ( 0 - 0X7FFE ) in Node_attributes section for node - ") +
                         name);
                if (rec.functionId > 0xFFFE)
                    Warn(QStringLiteral(
                             "Function Id out of Range ( 0 - 0XFFFE ) in Node_attributes section for node - ") +
                         name);
                if (rec.variant > 255)
                    Warn(QStringLiteral(
                             "Variant value out of Range ( 0 - 255 ) in Node_attributes section for node - ") +
                         name);
            } else if (key == QLatin1String("response_error")) {
                // Only the text up to the first blank is kept, as a signal name holds none.
                rec.responseErrorSignal = value.section(QLatin1Char(' '), 0, 0);
            } else if (key == QLatin1String("P2_min")) {
                rec.p2MinMs = TimeValue(value);
            } else if (key == QLatin1String("ST_min")) {
                rec.stMinMs = TimeValue(value);
            } else if (key.section(QRegularExpression(QStringLiteral("\\s")), 0, 0) ==
                           QLatin1String("configurable_frames") &&
                       !l.block) {
                // The block's brace is missing: its lines cannot be told from the node's.
                return Fail(QStringLiteral("Parsing aborted due to Brace mismatch in the section \"Node_attributes\""));
            } else if (key == QLatin1String("configurable_frames")) {
                // Only the form with braces gets here, because the branch before has already ended
                // the parse for one without them.
                QVector<Item> cf;
                SplitItems(l.body, &cf);
                for (const Item &c : cf) {
                    const QString frame = c.head.section(QLatin1Char('='), 0, 0).trimmed();
                    bool frac = false;
                    // An entry may give just the frame name, and its message identifier is then 0:
                    // "Frm1 = 0x1001" stores 0x1001 and "Frm2" stores 0.
                    const uint32_t id =
                        c.head.contains(QLatin1Char('=')) ? Integer(ValueAfterEquals(c.head), &frac) : 0;
                    if (id > 0xFFFE || frac)
                        Warn(QStringLiteral("In the Node Attribute section, Message Id out of Range ( 0 - 0XFFFE ) "
                                            "for Frame - ") +
                             frame);
                    // The first entry of a frame wins. This holds across two blocks of one node
                    // too, since the record starts with the frames of the earlier block.
                    if (!rec.configurableFrames.contains(frame))
                        rec.configurableFrames.insert(frame, id);
                }
            }
        }
        // Until here only the copy was changed, so a failure inside the block leaves the stored
        // record of this node as it was.
        nodes.insert(name, rec);
    }
    return true;
}
