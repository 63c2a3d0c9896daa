#pragma once
// The domain dialog: start and end of t. The axis-labels command reuses it
// with other captions and a larger frame; each use gives its whole layout
// and texts and gets the two fields back.
#include <QDialog>
#include <QString>
#include <optional>
#include <utility>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Evaluator;
struct ProblemState;

struct DomainRequest {
  QString Caption;
  QString Heading;  // Label3, a line above the fields
  QString Label1, Label2;
  QString Text1, Text2;
  int Width = 320, Height = 190, BevelWidth = 215;
};

class TDomainDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TDomainDlg(QWidget* parent = nullptr);

  // Runs the dialog for one use: both fields when confirmed, nothing on Cancel.
  std::optional<std::pair<QString, QString>> Ask(const DomainRequest& request);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Sizes the dialog and its frame; the fields and buttons follow the frame.
  void Arrange(int width, int height, int bevelWidth);

  QLabel* Label3;
  QFrame* Bevel1;
  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QLineEdit* Edit2;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

// Edits TStart and TEnd, then cuts a domain too long for TRes (also after Cancel).
void EditDomain(ProblemState& s, Evaluator& eval, TDomainDlg& dlg);
