#include "data/transfer/DatabaseAddress.h"

#include <gtest/gtest.h>

namespace tarnwell::test {
namespace {

std::string readText(const char* text) {
    const auto read = readAddress(QString::fromUtf8(text));
    if (const auto* fault = std::get_if<AddressFault>(&read))
        return "fault: " + fault->text.toStdString();
    return std::get<DatabaseAddress>(read).connectionString.toStdString();
}

TEST(DatabaseAddressTest, BecomesAConnectionString) {
    const std::pair<const char*, const char*> cases[] = {
        {"data/Tarnwell.mdb", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=data/Tarnwell.mdb"},
        {"C:\\data\\Tarnwell.mdb", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\data\\Tarnwell.mdb"},
        {"postgresql://office/jobs", "Provider=PostgreSQL;Initial Catalog=jobs;Data Source=office"},
        {"POSTGRESQL://office:5433/Jobs", "Provider=PostgreSQL;Initial Catalog=Jobs;Data Source=office:5433"},
        {"postgres:///jobs", "Provider=PostgreSQL;Initial Catalog=jobs"},
        {"postgresql:///jobs?host=/run/pg&port=5433",
         "Provider=PostgreSQL;Initial Catalog=jobs;Data Source=/run/pg:5433"},
        {"postgresql://[::1]:5432/jobs", "Provider=PostgreSQL;Initial Catalog=jobs;Data Source=::1:5432"},
        {"postgresql://ann:s%40c%2Fret@office/my%20jobs?sslmode=disable",
         "Provider=PostgreSQL;Initial Catalog=my jobs;Data Source=office;User ID=ann;Password=s@c/ret;"
         "SSLMode=disable"},
        {"postgresql://ann:%20x%20@office/jobs",
         "Provider=PostgreSQL;Initial Catalog=jobs;Data Source=office;User ID=ann;Password=\" x \""},
        {"sqlserver://office/jobs",
         "Provider=SQLOLEDB.1;Initial Catalog=jobs;Data Source=office;Integrated Security=SSPI"},
        {"sqlserver://office:1434/jobs?encrypt=no", "Provider=SQLOLEDB.1;Initial Catalog=jobs;Data "
                                                    "Source=office,1434;Encrypt=no;Integrated Security=SSPI"},
        {"sqlserver://ann:secret@office/jobs",
         "Provider=SQLOLEDB.1;Initial Catalog=jobs;Data Source=office;User ID=ann;Password=secret"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(readText(text), expected) << text;
}

TEST(DatabaseAddressTest, WhatIsWrongIsSaidWithoutThePassword) {
    const std::pair<const char*, const char*> cases[] = {
        {"mysql://ann:secret@office/jobs", "'mysql' is no kind of server"},
        {"postgresql://ann:secret@office", "names one catalog"},
        {"postgresql://ann:secret@office/", "names one catalog"},
        {"postgresql://ann:1/secret@office/jobs", "names one catalog"},
        {"postgresql://ann:x/secret@office/jobs", "is written postgresql://host/catalog"},
        {"postgresql://ann:secret@office:99999/jobs", "is written postgresql://host/catalog"},
        {"postgresql://ann:secret@/jobs?port=none", "the port"},
        {"postgresql://ann:secret@/jobs?pasword=secret", "no part 'pasword'"},
        {"postgresql://ann:secret;x@office/jobs", "semicolon"},
        {"postgresql://ann:secret@office/jobs;User ID=postgres", "semicolon"},
        {"postgresql://ann:secret@[::1]/jobs", "needs its port"},
        {"postgresql://ann:secret@office/jobs#1", "is written postgresql://host/catalog"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_NE(readText(text).find(expected), std::string::npos) << text << ": " << readText(text);
        EXPECT_EQ(readText(text).find("secret"), std::string::npos) << text << ": " << readText(text);
    }
    const auto good = std::get<DatabaseAddress>(readAddress("postgresql://ann:secret@office/jobs"));
    EXPECT_EQ(good.shown, "postgresql://ann@office/jobs");
}

} // namespace
} // namespace tarnwell::test
