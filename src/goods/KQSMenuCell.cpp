/*
 * Draws one row of the category menu: a title button for the first-level category, a fold toggle
 * at the right and, when the model is open, a grid of second-level buttons three to a line under
 * the title, above a one-pixel hairline. setModel copies the model and rebuilds the grid,
 * resizeEvent places every child, and heightFor gives the row height that matches
 * secondLevelFrame. Title and grid clicks go to the delegate, while the fold toggle only hands the
 * row's index path to moreButtonClickedBlock.
 */
#include "goods/KQSMenuCell.h"

#include "platform/Assets.h"
#include "ui/Style.h"

#include <QPushButton>

namespace {

constexpr int kTitleLeft = 15;
constexpr int kButtonHeight = 20;
constexpr int kLineStep = 30;
constexpr int kAreaTop = 10;
constexpr int kSideRoom = 60;
constexpr int kLeft = 30;
constexpr int kGap = 10;
constexpr int kPerLine = 3;

// Rounds up: 7 buttons give (7 + 2) / 3 = 3 lines, 3 give 1, and 0 give 0.
int lineCount(qsizetype buttons) {
    return int((buttons + kPerLine - 1) / kPerLine);
}

QIcon foldIcon() {
    QIcon icon;
    icon.addPixmap(Assets::image(QStringLiteral("kqsSearch_packup")), QIcon::Normal, QIcon::Off);
    icon.addPixmap(Assets::image(QStringLiteral("kqsSearch_an")), QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace

KQSMenuCell::KQSMenuCell(QWidget* parent)
    : TableCell(QString::fromLatin1(kIdentifier), parent), titleLabel(new QPushButton(this)),
      openBtn(new QPushButton(this)), sangContentView(new QWidget(this)), line_(new QWidget(this)) {
    setSelectionStyle(SelectionStyle::None);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFont(Style::systemFont(12));
    titleLabel->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent;"
                                             " color: %1; text-align: left; }")
                                  .arg(Style::rgbText(Style::darkText())));
    connect(titleLabel, &QPushButton::clicked, this, [this] {
        if (delegate) {
            // No second level is passed, so the delegate sees that the first-level category itself
            // was chosen.
            delegate->KQSMenuCellDidClickCatrBtn(titleLabel, model_, std::nullopt);
        }
    });
    openBtn->setObjectName(QStringLiteral("openBtn"));
    openBtn->setAccessibleName(QStringLiteral("展开"));
    // Checkable so the icon's On and Off pixmaps switch with the row's open state.
    openBtn->setCheckable(true);
    openBtn->setIcon(foldIcon());
    openBtn->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; }"));
    connect(openBtn, &QPushButton::clicked, this, [this] {
        // The row's state follows the model, which the menu flips and redraws.
        openBtn->setChecked(model_.isOpening);
        if (moreButtonClickedBlock) {
            moreButtonClickedBlock(indexPath_);
        }
    });
    sangContentView->setObjectName(QStringLiteral("sangContentView"));
    // Set once here for every second-level button the row is given, rather than parsed again
    // for each button at each redraw.
    sangContentView->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: %1px;"
                       " background: %2; color: %3; }")
            .arg(kButtonHeight / 4)
            .arg(Style::rgbText(Style::background()), Style::rgbText(Style::greyText())));
    // A plain QWidget paints its style-sheet background only with this attribute, so without it
    // the hairline would not show.
    line_->setAttribute(Qt::WA_StyledBackground);
    line_->setStyleSheet(QStringLiteral("background: %1;").arg(Style::rgbText(Style::hairline())));
}

void KQSMenuCell::setModel(const KQSOneGoodsCategoryModel& model, IndexPath indexPath) {
    model_ = model;
    indexPath_ = indexPath;
    titleLabel->setText(model.name);
    openBtn->setHidden(model.category_list.isEmpty());
    openBtn->setChecked(model.isOpening);
    rebuildSecondLevel();
    setAccessibleName(model.name);
}

int KQSMenuCell::heightFor(const KQSOneGoodsCategoryModel& model) {
    // Closed rows and rows with nothing to open keep only the title height, whatever isOpening
    // says.
    if (!model.isOpening || model.category_list.isEmpty()) {
        return kTitleHeight;
    }
    // With 7 second-level entries this is kTitleHeight + 10 + 30 * 3 = kTitleHeight + 100.
    return kTitleHeight + kAreaTop + kLineStep * lineCount(model.category_list.size());
}

QRect KQSMenuCell::secondLevelFrame(int k, int tableWidth) {
    const int width = (tableWidth - kSideRoom) / kPerLine;
    return QRect(kLeft + k % kPerLine * (width + kGap), kAreaTop + kLineStep * (k / kPerLine),
                 width, kButtonHeight);
}

void KQSMenuCell::rebuildSecondLevel() {
    // Buttons from the previous model are deleted on every call, so a reused cell keeps none of
    // them.
    qDeleteAll(buttons_);
    buttons_.clear();
    sangContentView->setVisible(model_.isOpening);
    if (!model_.isOpening) {
        return;
    }
    for (int k = 0; k < model_.category_list.size(); ++k) {
        auto* button = new QPushButton(model_.category_list.at(k).name, sangContentView);
        button->setObjectName(QStringLiteral("secondLevel%1").arg(k));
        // The tag carries the button's position in category_list, read back in secondLevelTouched.
        button->setProperty("tag", kTagOffset + k);
        button->setFont(Style::systemFont(12));
        connect(button, &QPushButton::clicked, this,
                [this, button] { secondLevelTouched(button); });
        button->show();
        buttons_.append(button);
    }
    placeSecondLevel();
}

void KQSMenuCell::secondLevelTouched(QPushButton* button) {
    // The bounds check below rejects any tag outside the current category_list, so such a click
    // sends nothing.
    const int index = button->property("tag").toInt() - kTagOffset;
    if (delegate && index >= 0 && index < model_.category_list.size()) {
        delegate->KQSMenuCellDidClickCatrBtn(button, model_, model_.category_list.at(index));
    }
}

void KQSMenuCell::resizeEvent(QResizeEvent* event) {
    TableCell::resizeEvent(event);
    // The title leaves a kTitleHeight square at the right for the toggle; qMax keeps the width
    // from going negative on a narrow cell.
    titleLabel->setGeometry(kTitleLeft, 0, qMax(0, width() - kTitleLeft - kTitleHeight),
                            kTitleHeight);
    openBtn->setGeometry(width() - kTitleHeight, 0, kTitleHeight, kTitleHeight);
    sangContentView->setGeometry(0, kTitleHeight, width(), qMax(0, height() - kTitleHeight));
    line_->setGeometry(0, height() - 1, width(), 1);
    // Button widths depend on the cell width, so they are placed again after every resize.
    placeSecondLevel();
}

void KQSMenuCell::placeSecondLevel() {
    for (int k = 0; k < buttons_.size(); ++k) {
        buttons_.at(k)->setGeometry(secondLevelFrame(k, width()));
    }
}
