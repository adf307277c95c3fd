/*
 * Reply screen for one comment. The text view keeps its text to one paragraph: Return ends
 * editing, and pasted text passes through CommentReply::oneParagraph. The controller builds the
 * white text area lazily in textView() and lays it out 84 points down and 140 high. On 发送 it
 * flattens the text the same way and hands the answer to the done block only if
 * CommentReply::isLongEnough accepts it, then closes.
 */
#include "comments/KQCommentReplyVC.h"

#include "app/RCNavigationbar.h"
#include "comments/CommentReply.h"
#include "platform/Toast.h"
#include "ui/Style.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>

namespace {
constexpr int kAreaTop = 84;
constexpr int kAreaHeight = 140;
constexpr int kTextSide = 10;
const QColor kScreenGrey(238, 238, 238);
} // namespace

KQReplyTextView::KQReplyTextView(QWidget* parent) : KQTextView(parent) {
    setObjectName(QStringLiteral("textView"));
}

void KQReplyTextView::keyPressEvent(QKeyEvent* event) {
    // Return and Enter never insert a newline; they drop focus, and the accepted event goes no
    // further.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        clearFocus();
        event->accept();
        return;
    }
    KQTextView::keyPressEvent(event);
}

void KQReplyTextView::insertFromMimeData(const QMimeData* source) {
    // Pasted payloads without text insert nothing at all.
    if (source->hasText()) {
        insertPlainText(CommentReply::oneParagraph(source->text()));
    }
}

KQCommentReplyVC::KQCommentReplyVC(const QString& text, DoneBlock doneBlock)
    : initialText_(text), doneBlock_(std::move(doneBlock)) {
    setObjectName(QStringLiteral("KQCommentReplyVC"));
}

KQCommentReplyVC* KQCommentReplyVC::commentReplyVCWithtextValue(const QString& text,
                                                                DoneBlock doneBlock) {
    return new KQCommentReplyVC(text, std::move(doneBlock));
}

KQReplyTextView* KQCommentReplyVC::textView() {
    // Built once, so viewDidLoad, sendClick and layout all share one widget, and initialText_ is
    // applied only at creation.
    if (!textView_) {
        textArea_ = new QWidget(this);
        textArea_->setObjectName(QStringLiteral("textArea"));
        textArea_->setAttribute(Qt::WA_StyledBackground);
        textArea_->setStyleSheet(QStringLiteral("background: white;"));
        textView_ = new KQReplyTextView(textArea_);
        textView_->setFont(Style::systemFont(14));
        textView_->setFrameShape(QFrame::NoFrame);
        textView_->setTextColor(Style::darkText());
        textView_->setPlaceholder(QStringLiteral("请输入您的回复信息,不少于5个字"));
        textView_->setText(initialText_);
    }
    return textView_;
}

void KQCommentReplyVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    QPalette p = palette();
    p.setColor(QPalette::Window, kScreenGrey);
    setPalette(p);
    // Forces creation before layout, because layoutContent uses textArea_ and textView_ directly.
    textView();
    textArea_->show();
}

void KQCommentReplyVC::viewWillAppear() {
    RCNavigationbar* bar = setUpNaviBar(QStringLiteral("订单回复"));
    RCNavigationbar::setTextAction(bar->right0, QStringLiteral("发送"), [this] { sendClick(); });
}

void KQCommentReplyVC::layoutContent() {
    textArea_->setGeometry(0, kAreaTop, width(), kAreaHeight);
    // The text view is inset 10 on each side, e.g. width 375 gives a 355-wide view at x 10.
    textView_->setGeometry(kTextSide, 0, width() - 2 * kTextSide, kAreaHeight);
}

void KQCommentReplyVC::sendClick() {
    // Length is judged on the flattened text, so the string checked is exactly the one handed to
    // the block.
    const QString answer = CommentReply::oneParagraph(textView()->text());
    if (!CommentReply::isLongEnough(answer)) {
        Toast::showError(QStringLiteral("评论不少于5个字"));
        return;
    }
    if (doneBlock_) {
        doneBlock_(answer);
    }
    endEditing();
    KQSBaesVC::back();
}

void KQCommentReplyVC::back() {
    endEditing();
    KQSBaesVC::back();
}

void KQCommentReplyVC::endEditing() {
    if (textView_) {
        textView_->clearFocus();
    }
}
