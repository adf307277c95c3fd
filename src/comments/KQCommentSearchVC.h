#pragma once

#include "app/KQSBaesVC.h"
#include "comments/KQCommentModel.h"
#include "ui/PagedList.h"

class CommentRows;
class DropDownMenu;
class KQBaseTableView;
class QLineEdit;
class QPushButton;
class SearchBar;

// What one comment search asks for. The time window is counted back from the moment each page
// is asked for, so a pull-down later on looks at the latest comments.
struct CommentSearchQuery {
    int days = 7;
    // The text is a goods name (kind 0) or an order number (kind 1).
    int kind = 0;
    QString text;
};

// The comment search: comments of the last days whose goods name or order number holds a
// text, shown with the comment list's rows.
class KQCommentSearchVC : public KQSBaesVC {
    Q_OBJECT
public:
    static constexpr int kListTop = 120;
    static constexpr int kMargin = 12;
    enum MenuColumn { WindowColumn = 0, KindColumn = 1 };

    using Comments = PagedList<KQCommentModel, CommentSearchQuery>;

    explicit KQCommentSearchVC(QWidget* parent = nullptr);

    // The windows of the menu's first column, in days.
    static const QList<int>& windows();

    // Searches from the first page with the menu's choices and the field's text.
    void getCommentListData();

    SearchBar* topBar() const { return topBar_; }
    QLineEdit* searchField() const;
    QPushButton* rigtBtn() const;
    DropDownMenu* menu() const { return menu_; }
    KQBaseTableView* tableView() const { return tableView_; }
    Comments* list() const { return list_; }
    const QList<KQCommentModel>& dataArray() const { return list_->records(); }
    int index() const { return index_; }
    int gourIndex() const { return gourIndex_; }

protected:
    void viewDidLoad() override;
    void layoutContent() override;
    // A touch outside the field ends editing.
    void mousePressEvent(QMouseEvent* event) override;

private:
    static KQRequest* fetch(const CommentSearchQuery& query, int start, int size, ReplyBlock done);
    void buildMenu();
    void menuChosen(int column, int row);
    void orderBackClick(const QString& commentId);
    // The answer went through: the comment's row shows it at once, with no request.
    void markReplied(const QString& commentId, const QString& answer);
    void endEditing();

    SearchBar* topBar_ = nullptr;
    DropDownMenu* menu_ = nullptr;
    KQBaseTableView* tableView_ = nullptr;
    Comments* list_ = nullptr;
    CommentRows* rows_ = nullptr;
    int index_ = 0;
    int gourIndex_ = 0;
};
