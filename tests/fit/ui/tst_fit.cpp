// Measured data and fitting in the real graph window: Open Data with its
// markers and its refusals, the data saved with the problem and opened
// again, the fit dialog's values and Cancel, a fit stopped by Cancel Draw,
// a fit of the lynx and hare counts applied and redrawn, and the refusals
// of a fit that cannot be made. File dialogs are answered through the
// app's DialogAnswers.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <memory>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "base/problemstate.h"
#include "graph/scene.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"
#include "support/graphwindowtest.h"
#include "support/guitest.h"

using guitest::CountColour;

namespace {

struct Box {
  QString Name, Text, Details;
};

// Runs act and answers every modal message box that comes up meanwhile.
QList<Box> Answering(const std::function<void()>& act) {
  QList<Box> boxes;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    boxes.push_back({box->objectName(), box->text(), box->informativeText()});
    box->done(QMessageBox::Ok);
  });
  poll.start();
  act();
  return boxes;
}

const QString kLynxHare = QStringLiteral(WQUELM_TEST_DATA_DIR "/lynx_hare.csv");

}  // namespace

class TestFit : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;
  std::unique_ptr<QTemporaryDir> dir_;
  QString dataAnswer_, saveAnswer_, openAnswer_;

  TQuelmScrn1* W() const { return app_->QuelmScrn1(); }
  ProblemState& S() const { return app_->State; }
  QString Path(const QString& name) const { return dir_->filePath(name); }
  QString Status() const { return guitest::Child<QStatusBar>(W(), "StatusBar1")->currentMessage(); }
  const QImage& Picture() const { return W()->Graph().Image1->Picture(); }
  int DataPixels() const { return CountColour(Picture(), S().DataColor); }

  QList<Box> OpenData(const QString& name) {
    dataAnswer_ = name;
    return Answering([&] { guitest::Trigger(W(), "OpenData1"); });
  }

  void Write(const QString& name, const QByteArray& bytes) {
    QFile f(Path(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
  }

  void Save(const QString& name) {
    const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
    if (!dir.isEmpty()) W()->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
  }

  // The Lotka-Volterra model of the lynx and hare counts in t against x1,
  // its domain and window over the data's years and counts.
  void LotkaVolterra() {
    QVERIFY(guitest::OpenGraphWindow(*app_, '2', 2, /*fast=*/true));
    ProblemState& s = S();
    s.EqnText[1] = "A*X1 - B*X1*X2";
    s.EqnText[2] = "-C*X2 + D*X1*X2";
    s.ParamVals = {0, 0.5, 0.02, 0.9, 0.03, 0, 0};
    s.Point.A = 0.5;
    s.Point.B = 0.02;
    s.Point.C = 0.9;
    s.Point.D = 0.03;
    s.InitX = {0, 30, 4, 0, 0, 0};
    s.TStart = 0;
    s.TEnd = 20;
    s.HorzVar = 0;
    s.VertVar = 1;
    s.HorzMin = 0;
    s.HorzMax = 20;
    s.VertMin = 0;
    s.VertMax = 100;
    guitest::Trigger(W(), "ClearScreen1");
  }

  // Runs act once on the modal window of that name when it comes up.
  static std::unique_ptr<QTimer> OnModal(const QString& name, std::function<void(QWidget*)> act) {
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(5);
    QTimer* raw = poll.get();
    QObject::connect(raw, &QTimer::timeout, [raw, name, act] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != name || !modal->isVisible()) return;
      raw->stop();
      act(modal);
      if (modal->isVisible()) qobject_cast<QDialog*>(modal)->reject();
    });
    poll->start();
    return poll;
  }

  // Fills the fit dialog: each named row ticked with its start, the others not.
  static void Fill(QWidget* d, const std::vector<std::pair<const char*, const char*>>& rows) {
    for (const char* name : {"a", "b", "c", "d", "e", "f", "x1", "x2"})
      guitest::Child<QCheckBox>(d, qPrintable(QString("Fit_") + name))->setChecked(false);
    for (auto [name, start] : rows) {
      guitest::Child<QCheckBox>(d, qPrintable(QString("Fit_") + name))->setChecked(true);
      guitest::Child<QLineEdit>(d, qPrintable(QString("Start_") + name))->setText(start);
    }
  }

 private slots:
  void init() {
    app_ = std::make_unique<QuelmApp>();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    DialogAnswers& answers = app_->F.Answers;
    answers.OpenDataName = [this](QWidget*) { return dataAnswer_; };
    answers.SaveProblemName = [this](QWidget*) { return saveAnswer_; };
    answers.OpenProblemName = [this](QWidget*) { return openAnswer_; };
    app_->Main()->show();
  }

  void cleanup() {
    app_.reset();
    dir_.reset();
  }

  // The table opens into the problem and shows as markers, which stay
  // through Clear Screen and a change of the axes; bad tables and special
  // files are refused with their line and reason, the data kept as it was.
  void openDataShowsMarkersAndRefusesBadFiles() {
    LotkaVolterra();
    QCOMPARE(DataPixels(), 0);
    QVERIFY(OpenData(kLynxHare).isEmpty());
    QCOMPARE(S().Data.Rows(), 21);
    QCOMPARE(S().Data.Cells(), 42);
    QCOMPARE(Status(), QString("lynx_hare.csv: 21 rows, 42 values"));
    QVERIFY(W()->GraphScene().Has(SceneKind::Data));
    const int marked = DataPixels();
    QVERIFY2(marked > 21 * 12, qPrintable(QString::number(marked)));
    Save("fit_data_opened");

    guitest::Trigger(W(), "ClearScreen1");
    QCOMPARE(DataPixels(), marked);

    Write("bad.csv", "t,x1\n0,1\n1,2\n2,two\n");
    QList<Box> boxes = OpenData(Path("bad.csv"));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Name, QString("DataFileBox"));
    QCOMPARE(boxes[0].Text, QString("This is no data table that WQuelm can read."));
    QCOMPARE(boxes[0].Details, Path("bad.csv") + ", line 4: 'two' is not a finite number");
    QCOMPARE(S().Data.Rows(), 21);

    QVERIFY(mkfifo(qPrintable(Path("pipe")), 0600) == 0);
    boxes = OpenData(Path("pipe"));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Name, QString("ErrorBox"));
    QVERIFY2(boxes[0].Text.contains("Could not open the data file " + Path("pipe")),
             qPrintable(boxes[0].Text));
    QCOMPARE(S().Data.Rows(), 21);

    // A smaller table replaces the first: only its markers show.
    Write("two.txt", "# t x1\n0 50\n10 50\n");
    QVERIFY(OpenData(Path("two.txt")).isEmpty());
    QCOMPARE(S().Data.Rows(), 2);
    QVERIFY(DataPixels() > 0 && DataPixels() < marked / 5);
  }

  // The data goes into the problem file and comes back with it, markers
  // and all, after another problem was chosen.
  void dataIsSavedWithTheProblemAndOpenedAgain() {
    LotkaVolterra();
    QVERIFY(OpenData(kLynxHare).isEmpty());
    const DataTable opened = S().Data;
    saveAnswer_ = Path("lv.wqp");
    QVERIFY(Answering([&] { guitest::Trigger(W(), "SaveProblem1"); }).isEmpty());
    QFile saved(Path("lv.wqp"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("\ndata = \"t,x1,x2\\x0A0,30,4\\x0A1,47.2,6.1\\x0A"));

    guitest::Choose(*app_, '1');
    S().Data = {};
    guitest::Trigger(W(), "ClearScreen1");
    openAnswer_ = Path("lv.wqp");
    QVERIFY(Answering([&] { guitest::Trigger(W(), "OpenProblem1"); }).isEmpty());
    QCOMPARE(S().ProblemMode, '2');
    QCOMPARE(S().Data.T, opened.T);
    QCOMPARE(S().Data.X[1], opened.X[1]);
    QCOMPARE(S().Data.X[2], opened.X[2]);
    guitest::Trigger(W(), "ClearScreen1");
    QVERIFY(DataPixels() > 21 * 12);
  }

  // The dialog shows the problem's values as start values and only the
  // problem's initial values; Cancel changes nothing and fits nothing.
  void fitDialogShowsTheProblemsValuesAndCancelChangesNothing() {
    LotkaVolterra();
    QVERIFY(OpenData(kLynxHare).isEmpty());
    const auto params = S().ParamVals;
    const auto init = S().InitX;
    bool asked = false;
    const QList<Box> boxes = Answering([&] {
      guitest::WithModal([&] { guitest::Trigger(W(), "FitParams1"); },
                         [&](QWidget* d) {
                           asked = true;
                           QCOMPARE(d->objectName(), QString("TFitDlg"));
                           QCOMPARE(guitest::Child<QLineEdit>(d, "Start_a")->text(), QString("0.5"));
                           QCOMPARE(guitest::Child<QLineEdit>(d, "Start_d")->text(), QString("0.03"));
                           QCOMPARE(guitest::Child<QLineEdit>(d, "Start_x1")->text(), QString("30"));
                           QVERIFY(guitest::Child<QCheckBox>(d, "Fit_x2")->isVisible());
                           QVERIFY(!guitest::Child<QCheckBox>(d, "Fit_x3")->isVisible());
                           QVERIFY(!guitest::Child<QLineEdit>(d, "Start_a")->isEnabled());
                           Fill(d, {{"a", "0.7"}, {"x1", "31"}});
                           QVERIFY(guitest::Child<QLineEdit>(d, "Start_a")->isEnabled());
                           guitest::Press(d, "CancelBtn");
                         });
    });
    QVERIFY(asked);
    QVERIFY(boxes.isEmpty());
    QCOMPARE(S().ParamVals, params);
    QCOMPARE(S().InitX, init);
    QVERIFY(!W()->Drawing());
  }

  // Cancel Draw during the fit stops it: no result, nothing changed, the
  // window usable again. A table of the most rows a table may have, which
  // the model cannot follow, keeps the fit going long enough to be cancelled.
  void cancelDrawStopsAFit() {
    LotkaVolterra();
    QByteArray table = "t,x1,x2\n";
    for (int r = 0; r < 10000; ++r) {
      const double t = 20.0 * r / 9999;
      table += QByteArray::number(t, 'g', 17) + "," + QByteArray::number(30 + 20 * std::sin(3 * t)) +
               "," + QByteArray::number(10 + 5 * std::cos(7 * t)) + "\n";
    }
    Write("long.csv", table);
    QVERIFY(OpenData(Path("long.csv")).isEmpty());
    QCOMPARE(S().Data.Rows(), 10000);
    const auto params = S().ParamVals;
    bool cancelled = false;
    QTimer cancel;
    cancel.setInterval(5);
    connect(&cancel, &QTimer::timeout, [&] {
      if (!W()->Drawing() || cancelled) return;
      cancelled = true;
      guitest::Child<QPushButton>(W(), "DrawBtn")->click();
    });
    cancel.start();
    const QList<Box> boxes = Answering([&] {
      guitest::WithModal([&] { guitest::Trigger(W(), "FitParams1"); },
                         [&](QWidget* d) {
                           Fill(d, {{"a", "0.5"}, {"b", "0.02"}, {"c", "0.9"}, {"d", "0.03"}});
                           guitest::Press(d, "OKBtn");
                         });
    });
    QVERIFY(cancelled);
    QVERIFY(boxes.isEmpty());
    QCOMPARE(Status(), QString("Fit cancelled"));
    QCOMPARE(S().ParamVals, params);
    QVERIFY(!W()->Drawing());
    QVERIFY(!S().ContinueDrawing);
    QVERIFY(!guitest::Child<QPushButton>(W(), "DrawBtn")->isVisible());
  }

  // The lynx and hare counts: a, b, c, d and both initial values fitted;
  // the result lists each estimate with its standard error, the RMS well
  // below the start's, and Apply puts the estimates into the problem and
  // draws the fitted solution beside the data.
  void fitOfTheLynxAndHareCountsIsAppliedAndDrawn() {
    LotkaVolterra();
    QVERIFY(OpenData(kLynxHare).isEmpty());
    guitest::Child<QPushButton>(W(), "Draw2Btn")->click();
    Save("fit_before");
    QStringList estimates, errors;
    QString rms;
    // The result window comes up once the fit is done.
    const auto result = OnModal("TFitResult", [&](QWidget* r) {
      auto* table = guitest::Child<QTableWidget>(r, "ResultTable");
      QCOMPARE(table->rowCount(), 6);
      for (int row = 0; row < 6; ++row) {
        estimates << table->item(row, 1)->text();
        errors << table->item(row, 2)->text();
      }
      QCOMPARE(table->item(4, 0)->text(), QString("x1"));
      rms = guitest::Child<QLabel>(r, "RmsLabel")->text();
      QVERIFY(guitest::Child<QLabel>(r, "IterationsLabel")->text().startsWith("Iterations: "));
      QVERIFY(guitest::Child<QLabel>(r, "ReasonLabel")->text().startsWith("Stopped: "));
      const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
      if (!dir.isEmpty()) r->grab().save(QString::fromUtf8(dir) + "/fit_result.png");
      guitest::Press(r, "ApplyBtn");
    });
    const QList<Box> boxes = Answering([&] {
      guitest::WithModal(
          [&] { guitest::Trigger(W(), "FitParams1"); },
          [&](QWidget* d) {
            Fill(d, {{"a", "0.5"}, {"b", "0.02"}, {"c", "0.9"}, {"d", "0.03"}, {"x1", "30"},
                     {"x2", "4"}});
            guitest::Child<QLineEdit>(d, "Lower_a")->setText("0");
            guitest::Press(d, "OKBtn");
          });
    });
    QVERIFY2(boxes.isEmpty(), boxes.isEmpty() ? "" : qPrintable(boxes[0].Text));
    QCOMPARE(estimates.size(), 6);
    // "Residual RMS: R (at the start values: S), 42 data cells"
    const QRegularExpression form(R"(Residual RMS: (\S+) \(at the start values: (\S+)\), 42 data cells)");
    const QRegularExpressionMatch m = form.match(rms);
    QVERIFY2(m.hasMatch(), qPrintable(rms));
    QVERIFY(m.captured(1).toDouble() < 0.6 * m.captured(2).toDouble());
    const double applied[6] = {S().ParamVals[1], S().ParamVals[2], S().ParamVals[3],
                               S().ParamVals[4], S().InitX[1], S().InitX[2]};
    for (int j = 0; j < 6; ++j) {
      QVERIFY2(std::fabs(applied[j] - estimates[j].toDouble()) <= 1e-5 * std::fabs(applied[j]),
               qPrintable(estimates[j]));
      QVERIFY(errors[j].toDouble() > 0);
    }
    QCOMPARE(S().Point.A, S().ParamVals[1]);
    QCOMPARE(S().Point.D, S().ParamVals[4]);
    // The old run went; the fitted one was drawn, beside the data.
    int runs = 0;
    for (const SceneItemPtr& item : W()->GraphScene().Items()) runs += item->Kind() == SceneKind::Run;
    QCOMPARE(runs, 1);
    QVERIFY(W()->GraphScene().Has(SceneKind::Data));
    QVERIFY(DataPixels() > 21 * 8);
    QVERIFY(CountColour(Picture(), S().CurveColor) > 500);
    Save("fit_after");
  }

  // No data, a start that is no number, more unknowns than data values and
  // a model without a value for its parameters are each refused in words.
  void refusalsAreTold() {
    LotkaVolterra();
    QList<Box> boxes = Answering([&] { guitest::Trigger(W(), "FitParams1"); });
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].Text.startsWith("There is no data to fit to"), qPrintable(boxes[0].Text));

    Write("small.csv", "t,x1\n0,30\n5,20\n");
    QVERIFY(OpenData(Path("small.csv")).isEmpty());
    const auto fit = [&](std::vector<std::pair<const char*, const char*>> rows) {
      return Answering([&] {
        guitest::WithModal([&] { guitest::Trigger(W(), "FitParams1"); },
                           [&](QWidget* d) {
                             Fill(d, rows);
                             guitest::Press(d, "OKBtn");
                           });
      });
    };
    boxes = fit({{"a", "1/0"}});
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Text, QString("The start value of a is no finite number."));
    boxes = fit({{"a", "0.5"}, {"b", "0.02"}, {"x1", "30"}});
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Text, QString("3 unknowns cannot be fitted to 2 data values: choose at most "
                                    "as many unknowns as there are values."));
    S().EqnText[1] = "A*X1*LN(B)";
    boxes = fit({{"a", "0.5"}, {"b", "-1"}});
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].Text.startsWith("The fit could not be made: "), qPrintable(boxes[0].Text));
    QCOMPARE(S().ParamVals[1], 0.5);
  }
};

QTEST_MAIN(TestFit)
#include "tst_fit.moc"
