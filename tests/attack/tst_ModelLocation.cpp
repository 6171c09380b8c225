#include "ModelLocation.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

class TestModelLocation : public QObject {
    Q_OBJECT
private slots:
    void modelIsFoundBesideTheProgram();
};

void TestModelLocation::modelIsFoundBesideTheProgram() {
    QTemporaryDir prefix;
    const std::filesystem::path top = prefix.path().toStdString();
    const std::filesystem::path installed = top / kLanguageModelFolder / kLanguageModelName;
    // Nothing there yet: the place an installed program would look first.
    QCOMPARE(FindLanguageModel(top / "bin" / "kamasutra"), installed);
    std::filesystem::create_directories(installed.parent_path());
    QVERIFY(bool(std::ofstream(installed) << "model"));
    QCOMPARE(FindLanguageModel(top / "bin" / "kamasutra"), installed);
    QCOMPARE(FindLanguageModel(top / "tests" / "cli" / "test_model_location"), installed);
}

QTEST_APPLESS_MAIN(TestModelLocation)
#include "tst_ModelLocation.moc"
