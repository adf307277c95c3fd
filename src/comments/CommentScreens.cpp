#include "comments/CommentScreens.h"

#include "app/KQSRootVC.h"
#include "app/RCNavigationbar.h"
#include "app/ScreenClasses.h"
#include "app/Tour.h"
#include "comments/CommentReply.h"
#include "comments/KQCommentListVC.h"
#include "comments/KQCommentSearchVC.h"
#include "platform/DropDownMenu.h"
#include "platform/NavigationStack.h"

#include <QAbstractButton>
#include <QPushButton>

namespace {

template <class S> S* topScreen() {
    KQSRootVC* root = Tour::root();
    NavigationStack* stack = root ? root->currentStack() : nullptr;
    return stack ? qobject_cast<S*>(stack->top()) : nullptr;
}

// The tour answers the first open comment of the list on screen.
void openFirstReply() {
    auto* list = topScreen<KQCommentListVC>();
    if (!list || list->pages().size() < 3) {
        return;
    }
    const QList<KQCommentModel>& open = list->pages().at(2)->dataArray();
    if (!open.isEmpty()) {
        CommentReply::start(list, open.first().comment_id, {});
    }
}

// Picks a row of the search's drop-down menu as the owner does: the title, then the row.
void chooseInMenu(KQCommentSearchVC* search, int column, int row) {
    search->menu()->titleButton(column)->click();
    if (QAbstractButton* choice = search->menu()->rowButton(row)) {
        choice->click();
    }
}

// Every comment of the last 30 days, found from the list's search button.
void searchLastMonth() {
    Tour::push(new KQCommentListVC);
    auto* list = topScreen<KQCommentListVC>();
    if (!list || !list->naviBar()) {
        return;
    }
    list->naviBar()->right0->click();
    Tour::root()->currentStack()->finishTransition();
    auto* search = topScreen<KQCommentSearchVC>();
    if (!search) {
        Tour::push(nullptr);
        return;
    }
    chooseInMenu(search, KQCommentSearchVC::WindowColumn, 1);
}

// The text kinds dropped over the results.
void openKindMenu() {
    if (auto* search = topScreen<KQCommentSearchVC>()) {
        search->menu()->titleButton(KQCommentSearchVC::KindColumn)->click();
    }
}

} // namespace

void registerCommentScreens() {
    ScreenClasses::add(QStringLiteral("KQCommentListVC"), [] { return new KQCommentListVC; });

    Tour::add({QStringLiteral("comments-list"), [] { Tour::push(new KQCommentListVC); }});
    Tour::add({QStringLiteral("comments-reply"), &openFirstReply, true});
    Tour::add({QStringLiteral("comments-search"), &searchLastMonth});
    Tour::add({QStringLiteral("comments-search-menu"), &openKindMenu, true});
}
