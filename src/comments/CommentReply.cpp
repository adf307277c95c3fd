/*
 * Starts a reply to a comment. start pushes the reply editor onto the opener's navigation stack,
 * and the editor's answer is sent only if the opener still exists by then. send writes the comment
 * id and answer into the shared KQProject bag and passes the bag to the request. On success it
 * shows a toast and calls replied with that id and answer.
 */
#include "comments/CommentReply.h"

#include "app/KQSBaesVC.h"
#include "app/KQSNavigtionVC.h"
#include "comments/KQCommentReplyVC.h"
#include "platform/Toast.h"
#include "service/KQHttpClientList.h"

#include <QPointer>
#include <QRegularExpression>

namespace CommentReply {

namespace {

void send(KQSBaesVC* opener, const QString& commentId, const QString& answer,
          const Replied& replied) {
    // The bag is shared process-wide, so each reply overwrites these two fields.
    KQProject& bag = KQProject::project();
    bag.comment_id = commentId;
    bag.content = answer;
    KQHttpClientList::request_CommentReplyWith(
        bag, onReply([commentId, answer, replied](const QJsonObject&) {
            Toast::showSuccess(QStringLiteral("回复成功"));
            if (replied) {
                replied(commentId, answer);
            }
        }))
        ->guardedBy(opener);
}

} // namespace

QString oneParagraph(const QString& text) {
    QString paragraph = text;
    // Removes CR, LF and the Unicode line and paragraph separators without putting a space in
    // their place: "a\nb" becomes "ab".
    paragraph.remove(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")));
    return paragraph;
}

bool isLongEnough(const QString& answer) {
    // size() counts UTF-16 code units, so a character outside the BMP counts as two.
    return answer.size() >= kShortest;
}

void start(KQSBaesVC* opener, const QString& commentId, Replied replied) {
    KQSNavigtionVC* stack = opener ? opener->navigationController() : nullptr;
    // With no opener or no navigation stack, nothing opens and replied is never called.
    if (!stack) {
        return;
    }
    // The QPointer turns null if the opener is destroyed before the editor returns an answer, and
    // the answer is then dropped.
    QPointer<KQSBaesVC> guard(opener);
    stack->pushViewController(KQCommentReplyVC::commentReplyVCWithtextValue(
        QString(), [guard, commentId, replied = std::move(replied)](const QString& answer) {
            if (guard) {
                send(guard, commentId, answer, replied);
            }
        }));
}

} // namespace CommentReply
