// HTTPS against the test's own local server, whose certificate (made here with openssl) no system
// store holds: trusted through SSL_CERT_FILE or through a folder of hashed links in SSL_CERT_DIR, as
// wss trusts it, and refused without either.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/IO/Http_Builtins.h"
#include "Files/IO/Http_Request.h"
#include "Files/IO/Http_TestServer_test.h"

namespace {

using namespace builtin_calls;
namespace fs = std::filesystem;

// Sets an environment variable (or removes it, given null) until the end of the scope, then puts
// back what it was.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* before = std::getenv(name))
            m_before = before;
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { m_before ? setenv(m_name, m_before->c_str(), 1) : unsetenv(m_name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_before;
};

class HttpsTest : public HttpTest {
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/vornalt-https-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_folder = pattern;
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost"
                                    " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout "
            + Key() + " -out " + Certificate() + " 2> /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        fs::create_directory(HashedFolder());
        fs::copy_file(Certificate(), HashedFolder() + "/server.pem");
        ASSERT_EQ(std::system(("openssl rehash " + HashedFolder() + " > /dev/null 2>&1").c_str()), 0);
        StartServer({Certificate(), Key()});
    }

    static void TearDownTestSuite()
    {
        HttpTest::TearDownTestSuite();
        fs::remove_all(s_folder);
    }

    static std::string Certificate() { return (s_folder / "server.pem").string(); }
    static std::string Key() { return (s_folder / "server.key").string(); }
    // The certificate alone, linked by its hash as OpenSSL looks certificates up in a folder.
    static std::string HashedFolder() { return (s_folder / "hashed").string(); }

    static inline fs::path s_folder;
};

bool HasLineWith(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST_F(HttpsTest, AServerTrustedThroughSslCertFileOrSslCertDirIsReachedAndRefusedWithoutThem)
{
    const std::string certificate = Certificate();
    const std::string folder = HashedFolder();
    struct Case {
        const char* name;
        const char* file;    // SSL_CERT_FILE, or null for none
        const char* folder;  // SSL_CERT_DIR, or null for none
        const char* status;
        const char* result;
    };
    const Case cases[] = {
        {"trusted through the file", certificate.c_str(), nullptr, "0", "hello"},
        {"trusted through the folder", nullptr, folder.c_str(), "0", "hello"},
        {"not trusted", nullptr, nullptr, "-1", ""},
    };
    for (const Case& entry : cases) {
        ConsoleRecorder consoles;
        const ScopedVariable file("SSL_CERT_FILE", entry.file);
        const ScopedVariable hashed("SSL_CERT_DIR", entry.folder);
        const HttpTestEvent event = RunUntilDone(static_cast<int>(RealOf(Call(F_HttpGet, {Text(Url("/text"))}))));
        EXPECT_EQ(event["status"], entry.status) << entry.name;
        EXPECT_EQ(event["result"], entry.result) << entry.name;
        EXPECT_EQ(HasLineWith(consoles.Debug(), "certificate"), std::string(entry.status) != "0") << entry.name;
    }
}

}  // namespace
