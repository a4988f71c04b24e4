// The write action of the web upload: the records waiting for it sent to the workshop's web site,
// each marked as sent once the site has it.

#include <memory>

#include "SaveSweep.h"
#include "platform/http/HttpClient.h"
#include "web_upload/frmwebkaydet.h"

namespace kavorin::saves {
namespace {

// A web site that takes every record.
class TakingSite final : public http::HttpClient {
  public:
    http::Response Post(std::string_view) override { return {true, "okey\r\n", {}}; }
};

std::vector<WriteAction> WebActions() {
    return {
        // Work of the program's own, seen by nobody: a record not marked is sent again by the
        // next run.
        {"web_upload",
         {"Kayit"},
         [](SaveBench& b) {
             b.AddRecord("webdurum='E'");
             b.kit.app.SetService<http::HttpClient>(std::make_unique<TakingSite>());
             program::Values(b.kit.app).WebSettings[7] = "http://servis.example/kayit";
         },
         [](SaveBench& b) {
             b.kit.app.Screen<web_upload::frmwebkaydet>().txtbasla.SetText("BASLA");
         },
         {},
         Telling::Quietly},
    };
}

KAVORIN_SAVE_SWEEP(Web, WebActions);

}  // namespace
}  // namespace kavorin::saves
