/*
 * Holds a report's layout as bands of controls and finds its parts by name. The add functions all
 * go through append() and then fill in what their kind of control needs. bands() sets the one
 * order of the sections, and the lookups over the whole report follow it. initialise() and
 * terminate() each run their callback at most once in the report's life.
 */
#include "report.h"

#include "reportdata.h"

namespace meridex {

namespace {

// Returns a reference into the band's own list. A later append may move the list's elements, so
// finish setting up one control before adding the next to the same band.
ReportControl &append(ReportBand &band, ReportControl::Kind kind, const QString &name,
                      const QRect &rect)
{
    ReportControl control;
    control.kind = kind;
    control.name = name;
    control.rect = rect;
    band.controls.append(control);
    return band.controls.last();
}

// An empty name matches nothing, not even another empty one, so unnamed controls and bands are
// never found by a lookup.
bool sameName(const QString &a, const QString &b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

ReportControl &ReportBand::addLabel(const QString &name, const QRect &rect, const QString &caption)
{
    ReportControl &control = append(*this, ReportControl::Kind::Label, name, rect);
    control.caption = caption;
    return control;
}

ReportControl &ReportBand::addField(const QString &name, const QRect &rect, const QString &column,
                                    const QString &format)
{
    ReportControl &control = append(*this, ReportControl::Kind::Field, name, rect);
    control.column = column;
    control.format = format;
    return control;
}

ReportControl &ReportBand::addSum(const QString &name, const QRect &rect, const QString &column,
                                  const QString &format, const QString &member)
{
    ReportControl &control = append(*this, ReportControl::Kind::Sum, name, rect);
    control.column = column;
    control.format = format;
    control.member = member;
    return control;
}

ReportControl &ReportBand::addCount(const QString &name, const QRect &rect, const QString &column,
                                    const QString &member)
{
    ReportControl &control = append(*this, ReportControl::Kind::Count, name, rect);
    control.column = column;
    control.member = member;
    return control;
}

ReportControl &ReportBand::addLine(const QString &name, const QRect &rect)
{
    return append(*this, ReportControl::Kind::Line, name, rect);
}

ReportControl &ReportBand::addBox(const QString &name, const QRect &rect)
{
    return append(*this, ReportControl::Kind::Box, name, rect);
}

ReportControl &ReportBand::addPicture(const QString &name, const QRect &rect, const QString &file)
{
    ReportControl &control = append(*this, ReportControl::Kind::Picture, name, rect);
    control.pictureFile = file;
    return control;
}

ReportControl *ReportBand::control(const QString &name)
{
    // Names are not checked for duplicates when controls are added; the one added first is found.
    for (ReportControl &control : controls) {
        if (sameName(control.name, name))
            return &control;
    }
    return nullptr;
}

const ReportControl *ReportBand::control(const QString &name) const
{
    return const_cast<ReportBand *>(this)->control(name);
}

QSize PageSetup::paperSize() const
{
    // Sizes are in twips, 1440 to the inch: 12240 x 15840 is 8.5 x 11 inches, used for every paper
    // other than A4. Landscape swaps the sides, so A4 becomes 16838 x 11906.
    const QSize portrait = paper == Paper::A4 ? QSize(11906, 16838) : QSize(12240, 15840);
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

Report::Report() = default;
Report::~Report() = default;

// Groups nest in the order they are added, the first being the outermost. The reference points
// into groups, so adding another group may invalidate it, as well as pointers taken from bands().
ReportGroup &Report::addGroup(const QString &member)
{
    ReportGroup group;
    group.member = member;
    groups.append(group);
    return groups.last();
}

void Report::setDataSource(const QSharedPointer<ReportData> &data)
{
    mData = data;
}

ReportControl *Report::control(const QString &name)
{
    // When two bands hold a control of the same name, the one in the earlier band is returned; a
    // page header therefore wins over the detail.
    for (ReportBand *band : bands()) {
        if (ReportControl *found = band->control(name))
            return found;
    }
    return nullptr;
}

const ReportControl *Report::control(const QString &name) const
{
    return const_cast<Report *>(this)->control(name);
}

ReportBand *Report::section(const QString &name)
{
    for (ReportBand *band : bands()) {
        if (sameName(band->name, name))
            return band;
    }
    return nullptr;
}

void Report::initialise()
{
    if (mInitialised)
        return;
    // Set before the callback runs, so a callback that leads back here does not start it a second
    // time.
    mInitialised = true;
    if (onInitialise)
        onInitialise(*this);
}

void Report::terminate()
{
    if (mTerminated)
        return;
    mTerminated = true;
    if (onTerminate)
        onTerminate(*this);
}

// Footers run in reverse so that the innermost group closes first. With groups A and B the order
// is report header, page header, A header, B header, detail, B footer, A footer, page footer,
// report footer. The pointers refer to this report's own members and must not outlive it.
QList<ReportBand *> Report::bands()
{
    QList<ReportBand *> result{&reportHeader, &pageHeader};
    for (ReportGroup &group : groups)
        result.append(&group.header);
    result.append(&detail);
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        result.append(&group->footer);
    result.append({&pageFooter, &reportFooter});
    return result;
}

QList<const ReportBand *> Report::bands() const
{
    QList<const ReportBand *> result;
    // Casting const away lets both versions share one order; the other version only collects
    // addresses, and they are handed out as const again.
    for (ReportBand *band : const_cast<Report *>(this)->bands())
        result.append(band);
    return result;
}

} // namespace meridex
