// net-backup list|save|restore|delete, update-check and cloud-config: the net backup screen, the
// update check and the object-store settings, over K/tabloria-cloud.conf and the environment.
#include <CLI/CLI.hpp>
#include <iostream>

#include "backup/cloud_settings.h"
#include "backup/net_backup.h"
#include "backup/prompter.h"
#include "backup/update_program.h"
#include "cli/cli_context.h"
#include "cli/command_registry.h"
#include "common/platform.h"

namespace tabloria::cli {
namespace {

// Questions are printed with the answer --yes gives; messages are held until the operation's
// outcome is known, so that a failure's messages go to stderr with exit status 1.
class CliPrompter : public Prompter {
 public:
  explicit CliPrompter(CliContext& ctx) : ctx_(ctx) {}
  void warn(const std::string& text) override { said_.push_back(text); }
  bool ask(const std::string& text) override { return ctx_.Ask(text); }
  void Finish(bool ok) {
    for (const std::string& s : said_) {
      if (ok) {
        std::cout << s << "\n";
      } else {
        ctx_.Fail(s);
      }
    }
    if (!ok) ctx_.exit_code = kFailed;
  }

 private:
  CliContext& ctx_;
  std::vector<std::string> said_;
};

CloudSettings Settings(CliContext& ctx) {
  return LoadCloudSettings(ctx.ResolveFolders().Home, ProcessEnvironment());
}

const CommandFamily kFamily([](CLI::App& app, CliContext& ctx) {
  static std::string code;
  static std::string name;
  static std::string program_file;

  auto* net = app.add_subcommand("net-backup", "açık programın sunucudaki net yedekleri");
  net->require_subcommand(1);

  // The code: --code, else the catalogue's, unless the service-mode marker asks for a typed one.
  auto resolve_code = [&ctx]() -> std::string {
    if (!code.empty()) return code;
    if (IsServiceMode(platform::ExecutablePath())) return "";
    // The catalogue as it lies on disk: a program that no longer opens still has its code.
    ctx.LockForReading();
    return InstitutionCode(*CatalogueOnDisk(ctx.ResolveFolders()));
  };
  auto code_option = [](CLI::App* cmd) {
    cmd->add_option("--code", code, "kurum kodu (verilmezse 1 numaralı programın kurum kodu)");
  };
  auto client = [&ctx] {
    const CloudSettings s = Settings(ctx);
    return std::make_unique<TAWS3ClientNetBackup>(S3Connection::From(s), s.backup_bucket);
  };

  auto* list = net->add_subcommand("list", "kurumun net yedeklerini listeler");
  list->callback([=, &ctx] {
    auto c = client();
    const NetBackupListing listing = ListNetBackups(*c, resolve_code(), true);
    if (!listing.message.empty()) {
      ctx.Fail(listing.failure.empty() ? listing.message
                                       : listing.message + " (" + listing.failure + ")");
      return;
    }
    std::cout << "No\tYedek Adı\tKayıt Tarihi\n";
    for (const NetBackupRow& r : listing.rows) {
      std::cout << r.no << "\t" << r.name << "\t" << r.saved_at << "\n";
    }
  });

  auto* save = net->add_subcommand("save", "açık programı sunucuya net yedek olarak kaydeder");
  save->add_option("ad", name, "yedeğin adı")->required();
  save->callback([=, &ctx] {
    TIOObj& io = ctx.Open();
    ctx.Save();
    auto c = client();
    CliPrompter p(ctx);
    // The name box drops what it does not accept; the script must learn the name really used.
    const std::string typed = TypeNetBackupName(name);
    const bool ok = NetBackupSave(*c, p, io.ProgramFolder, resolve_code(), typed);
    p.Finish(ok);
    if (ok) std::cout << typed << "\n";
  });

  auto* restore =
      net->add_subcommand("restore", "açık programı sunucudaki net yedekten geri yükler");
  restore->add_option("ad", name, "yedeğin adı")->required();
  restore->callback([=, &ctx] {
    // A program that no longer opens (a data file lost) is what a restore mends: the folder comes
    // from the catalogue alone, and the restored program is opened afterwards.
    ctx.Lock();
    auto c = client();
    CliPrompter p(ctx);
    const bool ok =
        NetBackupRestore(*c, p, CurrentProgramFolder(ctx.ResolveFolders()), resolve_code(), name);
    if (ok) ctx.Open();
    p.Finish(ok);
  });

  auto* del = net->add_subcommand("delete", "net yedeği sunucudan siler");
  del->add_option("ad", name, "yedeğin adı")->required();
  del->callback([=, &ctx] {
    auto c = client();
    CliPrompter p(ctx);
    const bool ok = NetBackupDelete(*c, p, resolve_code(), name);
    p.Finish(ok);
  });

  for (CLI::App* cmd : {list, save, restore, del}) code_option(cmd);

  auto* update =
      app.add_subcommand("update-check", "daha yeni, imzalı bir program dosyası varsa onu kurar");
  update
      ->add_option("--program-file", program_file,
                   "veri kökündeki program dosyasının adı (verilmezse bu programın dosya adı)")
      ->check([](const std::string& v) {
        return v.find('/') == std::string::npos && v.find('\\') == std::string::npos && v != ".." &&
                       v != "."
                   ? std::string()
                   : std::string("klasörsüz, düz bir dosya adı gerekli");
      });
  update->callback([&ctx] {
    // The program file is replaced in the data root: a writer like any other.
    ctx.Lock();
    const Folders folders = ctx.ResolveFolders();
    const CloudSettings s = Settings(ctx);
    TAWS3ClientUpdateProgram client(S3Connection::From(s), s.update_bucket, s.update_public_key,
                                    program_file);
    CliPrompter p(ctx);
    client.SetPrompter(&p);
    UpdateCheckRunner runner(client);
    const bool updated = runner.Check(folders.DataRoot);
    client.SetPrompter(nullptr);
    const bool failed = !updated && !client.LastFailure().empty();
    p.Finish(!failed);
    if (failed) {
      ctx.Fail("Güncelleme denetlenemedi: " + client.LastFailure());
    } else if (updated) {
      // Nothing here can close the desktop program, so the screen's question is only told.
      std::cout << UpdatedQuestion(client.ProgramName()) << "\n";
    } else {
      std::cout << "Güncelleme yok.\n";
    }
  });

  app.add_subcommand("cloud-config", "sunucu ayarlarını gösterir (gizli anahtar yıldızlarla)")
      ->callback([&ctx] {
        const CloudSettings s = Settings(ctx);
        std::cout << CloudConfigPath(ctx.ResolveFolders().Home).string() << "\n";
        for (const std::string& line : DescribeCloudSettings(s)) std::cout << line << "\n";
      });
});

}  // namespace
}  // namespace tabloria::cli
