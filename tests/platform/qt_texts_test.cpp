// Qt's own windows speak Russian under a Russian locale: the file dialog the program
// opens for loading, saving and exporting shows no English caption, button, tip or
// column title ("Folder", "Look in:", "Date Modified").
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace mirvel {
namespace {

// Latin words of two letters or more, file patterns such as "(*.thv)" left out.
QStringList LatinWords(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\(\\*\\.[^)]*\\)")));
  QStringList words;
  const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
  for (auto it = word.globalMatch(text); it.hasNext();) words << it.next().captured();
  return words;
}

TEST(QtTextsTest, FileDialogIsRussian) {
  if (QLocale::system().language() != QLocale::Russian) {
    GTEST_SKIP() << "the test environment runs without a Russian locale";
  }
  const QTemporaryDir folder;  // no file or folder names of the machine's own
  ASSERT_TRUE(folder.isValid());
  QFileDialog dialog(nullptr, QStringLiteral("Сохранить"), folder.path(),
                     QStringLiteral("Файлы исходных данных (*.thv)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Both views: the list and the details with their column titles.
  dialog.setViewMode(QFileDialog::Detail);

  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    texts << button->text() << button->toolTip();
  }
  for (const QComboBox* box : dialog.findChildren<QComboBox*>()) {
    if (box->objectName() == QLatin1String("lookInCombo")) continue;  // the folder's path
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  }
  for (const QTreeView* view : dialog.findChildren<QTreeView*>()) {
    const QAbstractItemModel* model = view->model();
    for (int c = 0; c < model->columnCount(); ++c) {
      texts << model->headerData(c, Qt::Horizontal).toString();
    }
  }
  ASSERT_FALSE(texts.isEmpty());
  for (const QString& text : texts)
    EXPECT_EQ(LatinWords(text), QStringList()) << text.toStdString();
}

}  // namespace
}  // namespace mirvel
