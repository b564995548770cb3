#include "platform/ui/captionfit.h"

#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace meridex {

namespace {

// How one caption is drawn: its text, its font, the rectangle its text is drawn in and the
// spans of that rectangle that opaque controls stacked above it hide (widget coordinates).
struct Caption
{
    QString text;
    QFont font;
    QRect room;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wraps = false;
    QList<std::pair<int, int>> covers{}; // left, right
};

QString withoutTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// A button's text as drawn: "&&" shows one ampersand, a single "&" marks the mnemonic.
QString withoutMnemonics(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text.at(i);
    }
    return shown;
}

std::optional<Caption> labelCaption(QLabel *label)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return std::nullopt;
    const QFontMetrics metrics = label->fontMetrics();
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = metrics.horizontalAdvance(u'x') / 2;
    if (indent > 0) {
        const Qt::Alignment alignment = label->alignment();
        if (alignment & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        else if (alignment & Qt::AlignRight)
            room.setRight(room.right() - indent);
    }
    return Caption{text, label->font(), room, label->alignment(), label->wordWrap()};
}

std::optional<Caption> buttonCaption(QAbstractButton *button)
{
    if (button->text().trimmed().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    Qt::Alignment alignment = Qt::AlignCenter;
    if (qobject_cast<QCheckBox *>(button)) {
        element = QStyle::SE_CheckBoxContents;
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<QRadioButton *>(button)) {
        element = QStyle::SE_RadioButtonContents;
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (auto *push = qobject_cast<QPushButton *>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
        if (push->autoDefault() || push->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    } else {
        return std::nullopt; // tool buttons draw their own way
    }
    QRect room = button->style()->subElementRect(element, &option, button);
    if (element == QStyle::SE_PushButtonContents
        && (option.features & QStyleOptionButton::HasMenu)) {
        const int indicator =
            button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
        room.setRight(room.right() - indicator);
    }
    return Caption{withoutMnemonics(button->text()), button->font(), room, alignment, false};
}

// Siblings that hide what lies under them: boxes, lists, grids, buttons, and any control that
// paints its own background.
bool opaque(const QWidget *widget)
{
    if (widget->autoFillBackground() || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QPushButton *>(widget)
        || qobject_cast<const QAbstractScrollArea *>(widget))
        return true;
    return qobject_cast<const QLabel *>(widget)
           && widget->styleSheet().contains(QStringLiteral("background"));
}

// The spans of the caption's glyph band that opaque siblings stacked above the widget hide,
// with the widget at geometry (in its parent).
QList<std::pair<int, int>> coversOf(const QWidget *widget, const QRect &geometry,
                                    const Caption &caption)
{
    QList<std::pair<int, int>> covers;
    const QWidget *parent = widget->parentWidget();
    if (!parent || widget->isWindow())
        return covers;
    const QFontMetrics metrics(caption.font);
    const int glyphs = metrics.ascent() + metrics.descent();
    const QRect room = caption.room.translated(geometry.topLeft());
    const int bandTop = caption.wraps ? room.top() : room.center().y() - glyphs / 2;
    const int bandBottom = caption.wraps ? room.bottom() : bandTop + glyphs - 1;
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
        auto *above = qobject_cast<QWidget *>(siblings.at(i));
        if (!above || above->isWindow() || above->isHidden() || !opaque(above))
            continue;
        const QRect cover = above->geometry();
        if (cover.bottom() < bandTop || cover.top() > bandBottom || !cover.intersects(room))
            continue;
        covers.append({cover.left() - geometry.left(), cover.right() - geometry.left()});
    }
    return covers;
}

std::optional<Caption> widgetCaption(QWidget *widget, const QRect &geometry)
{
    std::optional<Caption> caption;
    if (auto *label = qobject_cast<QLabel *>(widget))
        caption = labelCaption(label);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        caption = buttonCaption(button);
    if (caption)
        caption->covers = coversOf(widget, geometry, *caption);
    return caption;
}

std::optional<Caption> widgetCaption(QWidget *widget)
{
    return widgetCaption(widget, widget->geometry());
}

std::optional<Caption> headerCaption(QHeaderView *header, int logical)
{
    const QAbstractItemModel *model = header->model();
    if (!model || header->isSectionHidden(logical) || header->sectionSize(logical) <= 0)
        return std::nullopt;
    const QString text =
        model->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = logical;
    option.text = text;
    option.rect = QRect(0, 0, header->sectionSize(logical), std::max(header->height(), 1));
    option.textAlignment = header->defaultAlignment();
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
        option.sortIndicator = QStyleOptionHeader::SortDown;
    // The current column's caption is drawn bold: measure every caption so.
    QFont font = header->font();
    const QVariant modelFont = model->headerData(logical, header->orientation(), Qt::FontRole);
    if (modelFont.canConvert<QFont>())
        font = modelFont.value<QFont>().resolve(font);
    font.setBold(true);
    const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    return Caption{text, font, room, option.textAlignment, false};
}

// The lines of a wrapping caption at the room's width, each with the bottom of its line.
QList<std::pair<QString, int>> wrappedLines(const Caption &caption)
{
    QList<std::pair<QString, int>> lines;
    QTextLayout layout(caption.text, caption.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A label draws the font's leading above each line of a wrapped text.
        line.setLeadingIncluded(true);
        line.setLineWidth(caption.room.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        lines.append({caption.text.mid(line.textStart(), line.textLength()), int(std::ceil(y))});
    }
    layout.endLayout();
    return lines;
}

// What a caption lacks to show every character: the width it needs beyond where it is cut off
// (by its own edges or by a control over it) and the height it needs, 0 when it fits; and the
// characters that are shown whole. Blanks hidden under a control hide nothing.
struct Shortfall
{
    int width = 0;
    int height = 0;
    QString shown;
};

Shortfall shortfall(const Caption &caption)
{
    Shortfall lack;
    const QFontMetrics metrics(caption.font);
    const QRect &room = caption.room;
    if (caption.wraps) {
        const auto lines = wrappedLines(caption);
        const int bottom = lines.isEmpty() ? 0 : lines.last().second;
        lack.height = std::max(0, bottom - room.height());
        for (const auto &[line, lineBottom] : lines) {
            if (lineBottom <= room.height())
                lack.shown += line;
        }
        return lack;
    }
    // A caption of several lines (a two-line grid header) needs the width of its widest line.
    if (caption.text.contains(u'\n')) {
        const QStringList lines = caption.text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            Caption line = caption;
            line.text = lines[i];
            const Shortfall part = shortfall(line);
            lack.width = std::max(lack.width, part.width);
            lack.height = std::max(lack.height, part.height);
            lack.shown += (i > 0 ? QStringLiteral("\n") : QString()) + part.shown;
        }
        return lack;
    }
    // Glyphs lie within ascent and descent; the leading above them may be cut.
    lack.height = std::max(0, metrics.ascent() + metrics.descent() - room.height() - 1);

    const QString text = withoutTrailingBlanks(caption.text);
    const int needed = metrics.horizontalAdvance(text);
    int start = room.left();
    if (caption.alignment & Qt::AlignRight)
        start = room.right() + 1 - needed;
    else if (caption.alignment & Qt::AlignHCenter)
        start = room.left() + (room.width() - needed) / 2;
    bool clipped = false;
    int coveredBy = 0; // how far hidden characters reach under the controls over them
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool blank = text.at(i).isSpace();
        const int left = start + metrics.horizontalAdvance(text.left(i));
        const int right = start + metrics.horizontalAdvance(text.left(i + 1)) - 1;
        bool shown = blank || (left >= room.left() && right <= room.right());
        if (shown && !blank) {
            for (const auto &[coverLeft, coverRight] : caption.covers) {
                if (right < coverLeft || left > coverRight)
                    continue;
                shown = false;
                // A control over the end of the text is cleared by moving the text left of it,
                // one over its start by moving the text right of it.
                coveredBy = std::max(coveredBy, coverLeft > start ? right - coverLeft + 1
                                                                  : coverRight - left + 1);
            }
        }
        if (shown)
            lack.shown += text.at(i);
        else
            clipped = true;
    }
    if (clipped)
        lack.width = std::max({1, needed - room.width(), coveredBy});
    return lack;
}

bool holdsWidget(QLayout *layout, QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && holdsWidget(item->layout(), widget)))
            return true;
    }
    return false;
}

bool placedByLayout(QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent && parent->layout() && holdsWidget(parent->layout(), widget);
}

QList<QWidget *> captionWidgets(QWidget *window)
{
    QList<QWidget *> widgets{window};
    widgets += window->findChildren<QWidget *>();
    widgets.removeIf([](QWidget *widget) {
        return !qobject_cast<QLabel *>(widget) && !qobject_cast<QAbstractButton *>(widget);
    });
    return widgets;
}

QList<QHeaderView *> gridHeaders(QWidget *window)
{
    QList<QHeaderView *> headers = window->findChildren<QHeaderView *>();
    headers.removeIf([](QHeaderView *header) { return header->orientation() != Qt::Horizontal; });
    return headers;
}

// ---- Giving room ----

// Rows of controls one box high may overlap by a pixel or two: that is no covering.
bool overlaps(const QRect &a, const QRect &b)
{
    return a.adjusted(0, 2, 0, -2).intersects(b.adjusted(0, 2, 0, -2));
}

// Siblings a grown control must not cover: shown ones that neither hold it (a frame drawn
// behind a group of controls) nor overlap it already.
QList<QWidget *> neighbours(QWidget *widget)
{
    QList<QWidget *> result;
    QWidget *parent = widget->parentWidget();
    if (!parent)
        return result;
    const QRect own = widget->geometry();
    for (QObject *object : parent->children()) {
        auto *sibling = qobject_cast<QWidget *>(object);
        if (!sibling || sibling == widget || sibling->isWindow() || sibling->isHidden())
            continue;
        const QRect other = sibling->geometry();
        if (other.contains(own) || overlaps(other, own))
            continue;
        result.append(sibling);
    }
    return result;
}

bool coversAny(const QRect &rect, const QList<QWidget *> &others)
{
    return std::any_of(others.begin(), others.end(),
                       [&rect](QWidget *other) { return overlaps(other->geometry(), rect); });
}

bool fitsInParent(QWidget *widget, const QRect &rect)
{
    const QWidget *parent = widget->parentWidget();
    return rect.left() >= 0 && (!parent || rect.right() < parent->width() || parent->isWindow());
}

// The siblings drawn behind a control that hold it (a frame around a group of controls): it
// stays within them.
QList<QWidget *> holders(QWidget *widget)
{
    QList<QWidget *> result;
    if (QWidget *parent = widget->parentWidget()) {
        for (QObject *object : parent->children()) {
            auto *sibling = qobject_cast<QWidget *>(object);
            if (sibling && sibling != widget && !sibling->isWindow() && !sibling->isHidden()
                && sibling->geometry().contains(widget->geometry()))
                result.append(sibling);
        }
    }
    return result;
}

bool heldBy(const QRect &rect, const QList<QWidget *> &holding)
{
    return std::all_of(holding.begin(), holding.end(),
                       [&rect](QWidget *holder) { return holder->geometry().contains(rect); });
}

bool fitsAt(QWidget *widget, const QRect &rect)
{
    widget->setGeometry(rect); // the caption's room depends on the widget's size
    const std::optional<Caption> caption = widgetCaption(widget, rect);
    return caption && shortfall(*caption).width == 0;
}

// Moves the controls that rect would cover on widget's row, and those they would then cover in
// turn, right by shift.
void pushAside(QWidget *widget, const QRect &rect, int shift)
{
    QList<QWidget *> others = neighbours(widget);
    // A box that already covers the caption's end moves too.
    const QObjectList &siblings = widget->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
        auto *above = qobject_cast<QWidget *>(siblings.at(i));
        if (above && !above->isWindow() && !above->isHidden() && opaque(above)
            && !others.contains(above) && overlaps(above->geometry(), widget->geometry())
            && !above->geometry().contains(widget->geometry())
            && above->geometry().left() > widget->geometry().left())
            others.append(above);
    }
    for (QWidget *other : std::as_const(others)) {
        const QRect place = other->geometry();
        if (!overlaps(place, rect) || place.left() < widget->geometry().left())
            continue;
        const QRect moved = place.translated(shift, 0);
        pushAside(other, moved.united(place), shift);
        other->setGeometry(moved);
    }
}

void giveRoom(QWidget *widget, const Caption &caption, int extra)
{
    const QRect own = widget->geometry();
    const QList<QWidget *> others = neighbours(widget);
    const QList<QWidget *> holding = holders(widget);
    const bool label = qobject_cast<QLabel *>(widget) != nullptr;
    // The least change that shows the whole caption in free room: the control grows by what
    // its text lacks to the side its alignment points to, then the other, then both; a label
    // also moves, nearest first, so that a box laid over it covers only its blanks.
    const int text =
        QFontMetrics(caption.font).horizontalAdvance(withoutTrailingBlanks(caption.text));
    const int grow = std::max(0, text - caption.room.width());
    const QRect rightward = own.adjusted(0, 0, grow, 0);
    const QRect leftward = own.adjusted(-grow, 0, 0, 0);
    const QRect both = own.adjusted(-grow / 2, 0, grow - grow / 2, 0);
    QList<QRect> grown;
    if (!label)
        grown = {rightward, leftward};
    else if (caption.alignment & Qt::AlignRight)
        grown = {leftward, rightward, both};
    else if (caption.alignment & Qt::AlignHCenter)
        grown = {both, rightward, leftward};
    else
        grown = {rightward, leftward, both};
    const int furthest = label ? std::max(extra * 3, text) : 0;
    for (int shift = 0; shift <= furthest; ++shift) {
        for (const QRect &base : std::as_const(grown)) {
            for (const int move : {-shift, shift}) {
                const QRect rect = base.translated(move, 0);
                if (fitsInParent(widget, rect) && heldBy(rect, holding) && !coversAny(rect, others)
                    && fitsAt(widget, rect))
                    return;
                if (shift == 0)
                    break;
            }
        }
    }
    // No free room: the controls beside it on its row move aside.
    widget->setGeometry(own);
    const QRect pushed = own.adjusted(0, 0, extra, 0);
    pushAside(widget, pushed, extra);
    widget->setGeometry(pushed);
}

// A container whose controls now reach past its edges grows to hold them.
void growToHold(QWidget *container)
{
    if (container->isWindow() || placedByLayout(container))
        return;
    const QRect held = container->childrenRect();
    const QSize size(std::max(container->width(), held.right() + 1),
                     std::max(container->height(), held.bottom() + 1));
    if (size != container->size())
        container->resize(size);
}

} // namespace

QList<ClippedCaption> clippedCaptions(QWidget *window)
{
    QList<ClippedCaption> clipped;
    for (QWidget *widget : captionWidgets(window)) {
        if (!widget->isVisibleTo(window) && widget != window)
            continue;
        if (const std::optional<Caption> caption = widgetCaption(widget)) {
            const Shortfall lack = shortfall(*caption);
            if (lack.width > 0 || lack.height > 0)
                clipped.append({widget, caption->text, lack.shown});
        }
    }
    for (QHeaderView *header : gridHeaders(window)) {
        if (!header->isVisibleTo(window))
            continue;
        for (int logical = 0; logical < header->count(); ++logical) {
            if (const std::optional<Caption> caption = headerCaption(header, logical)) {
                const Shortfall lack = shortfall(*caption);
                if (lack.width > 0)
                    clipped.append({header, caption->text, lack.shown, logical});
            }
        }
    }
    return clipped;
}

void fitCaptions(QWidget *window)
{
    // Left to right, so that a control pushed aside is measured where it ends up.
    QList<QWidget *> widgets = captionWidgets(window);
    std::stable_sort(widgets.begin(), widgets.end(), [window](QWidget *a, QWidget *b) {
        return a->mapTo(window, QPoint()).x() < b->mapTo(window, QPoint()).x();
    });
    QList<QWidget *> grown;
    for (QWidget *widget : std::as_const(widgets)) {
        // A control hidden itself stays out of the way; one in a panel shown later is fitted.
        if (widget->isWindow() || placedByLayout(widget) || widget->isHidden())
            continue;
        const std::optional<Caption> caption = widgetCaption(widget);
        if (!caption)
            continue;
        const Shortfall lack = shortfall(*caption);
        if (lack.width > 0) {
            giveRoom(widget, *caption, lack.width);
            grown.append(widget);
        }
        if (lack.height > 0) {
            const QRect rect = widget->geometry().adjusted(0, 0, 0, lack.height);
            widget->setGeometry(rect);
            grown.append(widget);
        }
    }
    for (QWidget *widget : std::as_const(grown)) {
        for (QWidget *container = widget->parentWidget(); container && container != window;
             container = container->parentWidget())
            growToHold(container);
    }

    for (QHeaderView *header : gridHeaders(window)) {
        for (int logical = 0; logical < header->count(); ++logical) {
            const std::optional<Caption> caption = headerCaption(header, logical);
            if (!caption)
                continue;
            const int extra = shortfall(*caption).width;
            if (extra > 0)
                header->resizeSection(logical, header->sectionSize(logical) + extra);
        }
    }
}

} // namespace meridex
