#pragma once
// The main screen: the hub that opens every top-level screen, the status counts, and the cache
// load that fills the program-wide values (program/ProgramValues.h) which every other screen
// reads.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DataControl.h"
#include "platform/forms/Forms.h"
#include "program/MainScreen.h"
#include "program/ProgramValues.h"

namespace kavorin::shell {

struct Route;

class Form8 : public forms::Form, public program::MainScreen {
  public:
    explicit Form8(forms::App& app);
    ~Form8() override;

    void Form_Load() override;
    bool Form_Unload() override;

    // What other screens ask of the main screen.
    void RecountSoon() override;           // Text9 "11": a count at the next tick
    void ReloadValues() override;          // Timer2: the cache load
    void SavePrinterNamesSoon() override;  // Timer20: the printer file a second later

    // The value of a field in the first row of a query; "" when there is no row, the value is
    // Null or the query fails.
    std::string TextDoldur(std::string_view tdSqlStr, std::string_view tdAlanStr);
    // The values of the rows of the settings table by their key in lower case, in the order of
    // the rows; none when the table cannot be read.
    std::map<std::string, std::vector<std::string>> ReadSettings();
    // Adds every non-empty value of a field of a query to a pick-list, in the order of the
    // result; returns the last value read.
    std::string KomboDoldur(program::PickList& kdObj, std::string_view kdSqlStr,
                            std::string_view kdAlanStr);

    // The busy banner: a text shows it with the hourglass pointer, an empty text hides it.
    void SetBanner(std::string_view text) { Label1.SetCaption(text); }
    // Opens what a menu entry or button opens (the main screen's dispatch table).
    void OpenRoute(const Route& route);

    // Handlers.
    void Text8_Change();
    void Label1_Change();
    void Timer10_Timer();
    void Timer2_Timer();
    void Timer17_Timer();
    void Timer15_Timer();
    void Timer20_Timer();

    // Steps of the handlers.
    void LoadCache();
    void ApplyRights();
    // Whether the signed-in user may use a menu entry or button (those no right guards: yes).
    bool MayUse(std::string_view entry) const;
    void CountStatuses();
    // The one statement of the status counts and the highest record number (a row of 11
    // fields); `cutOff`, a Jet date literal, is the last arrival day of an overdue record.
    static std::string CountsQuery(const std::string& cutOff);
    void ReadPrinterFields();
    void WritePrinterFields();

    // The data control of the cache load and the status count.
    db::DataControl Data1;

    // Hidden working fields of the start chain and the status count.
    forms::Frame FrameCache{*this, "FrameCache"};
    forms::TextBox Text8{*this, "Text8"};    // its change starts the start chain
    forms::TextBox Text9{*this, "Text9"};    // tick counter of the status count
    forms::TextBox Text10{*this, "Text10"};  // Jet date literal of the overdue cut-off

    // The busy banner.
    forms::Label Label1{*this, "Label1"};
    forms::StatusBar StatusBar1{*this, "StatusBar1"};

    // Buttons.
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton Command2{*this, "Command2"};
    forms::CommandButton Command3{*this, "Command3"};
    forms::CommandButton Command5{*this, "Command5"};
    forms::CommandButton Command6{*this, "Command6"};
    forms::CommandButton Command10{*this, "Command10"};
    forms::CommandButton Command11{*this, "Command11"};
    forms::CommandButton Command12{*this, "Command12"};
    forms::CommandButton Command13{*this, "Command13"};
    forms::CommandButton Command14{*this, "Command14"};
    forms::CommandButton Command15{*this, "Command15"};
    forms::CommandButton Command16{*this, "Command16"};
    forms::CommandButton Command17{*this, "Command17"};
    forms::CommandButton Command18{*this, "Command18"};
    forms::CommandButton Command19{*this, "Command19"};

    // The menu bar.
    forms::Menu cihkay{*this, "cihkay", "&Cihaz Kayıt"};
    forms::Menu tesonar{*this, "tesonar", "&Cihaz Sorgula"};
    forms::Menu srvrapor{*this, "srvrapor", "&Servis Raporları"};
    forms::Menu smsrap{*this, "smsrap", "SMS Raporu", &srvrapor};
    forms::Menu grafrap{*this, "grafrap", "Grafiksel Rapor", &srvrapor};
    forms::Menu gsonrap{*this, "gsonrap", "Gün Sonu Raporu", &srvrapor};
    forms::Menu dserrap{*this, "dserrap", "Dış Servis Raporu", &srvrapor};
    forms::Menu sergelcih{*this, "sergelcih", "Servis Genel Raporu", &srvrapor};
    forms::Menu detsorrap{*this, "detsorrap", "Detaylı Sorgu Raporu", &srvrapor};
    forms::Menu silkayrap{*this, "silkayrap", "Silinen Kayıtlar Raporu", &srvrapor};
    forms::Menu tirerapor{*this, "tirerapor", "-", &srvrapor};
    forms::Menu ksch{*this, "ksch", "&Kasa - Cari Hesap"};
    forms::Menu kasrap{*this, "kasrap", "Servis Kasa Raporu", &ksch};
    forms::Menu kasgelyap{*this, "kasgelyap", "Kasa Gelir Girişi Yap", &ksch};
    forms::Menu kasgidyap{*this, "kasgidyap", "Kasa Gider Girişi Yap", &ksch};
    forms::Menu carrap{*this, "carrap", "Cari Hesap Son Durum", &ksch};
    forms::Menu chodegir{*this, "chodegir", "Cari Hesap Ödeme Girişi", &ksch};
    forms::Menu chesodeme{*this, "chesodeme", "Cari Hesap Ödeme Raporu", &ksch};
    forms::Menu mnfirmacari{*this, "mnfirmacari", "Firma Cari Hesap", &ksch};
    forms::Menu tirekasa{*this, "tirekasa", "-", &ksch};
    forms::Menu stok{*this, "stok", "&Stok Modülü"};
    forms::Menu fatpargir{*this, "fatpargir", "Parça Girişi", &stok};
    forms::Menu stokparsat{*this, "stokparsat", "Parça Satışı", &stok};
    forms::Menu parislem{*this, "parislem", "Parça İşlemleri", &stok};
    forms::Menu parhareket{*this, "parhareket", "Parça Hareketleri", &stok};
    forms::Menu grnttakip{*this, "grnttakip", "Parça Garanti Takip", &stok};
    forms::Menu pargirrapor{*this, "pargirrapor", "Parça Giriş-Satış Raporu", &stok};
    forms::Menu tirestok{*this, "tirestok", "-", &stok};
    forms::Menu prgislem{*this, "prgislem", "&İşlemler"};
    forms::Menu sabmusayar{*this, "sabmusayar", "Bayi İşlemleri", &prgislem};
    forms::Menu mnfatyaz{*this, "mnfatyaz", "Fatura Yazdır", &prgislem};
    forms::Menu birsmsgonder{*this, "birsmsgonder", "Tek SMS Gönder", &prgislem};
    forms::Menu toplusmsgonder{*this, "toplusmsgonder", "Toplu SMS Gönder", &prgislem};
    forms::Menu toplusmsmusteri{*this, "toplusmsmusteri", "Tüm Müşterilere", &toplusmsgonder};
    forms::Menu toplusmscihaz{*this, "toplusmscihaz", "Servisteki Cihazlara", &toplusmsgonder};
    forms::Menu mnparetktyaz{*this, "mnparetktyaz", "Parça Etiketi Yazdır", &prgislem};
    forms::Menu yedcihayar{*this, "yedcihayar", "Yedek Cihaz İşlemleri", &prgislem};
    forms::Menu webdbol{*this, "webdbol", "Web Modülü İşlemleri", &prgislem};
    forms::Menu sifdeg{*this, "sifdeg", "Kullanıcı Şifresi Değiştir", &prgislem};
    forms::Menu islemtire{*this, "islemtire", "-", &prgislem};
    forms::Menu prgayar{*this, "prgayar", "&Ayarlar"};
    forms::Menu genayar{*this, "genayar", "Genel Ayarlar", &prgayar};
    forms::Menu genayartan{*this, "genayartan", "Tanımlar", &genayar};
    forms::Menu genayarsec{*this, "genayarsec", "Seçenekler", &genayar};
    forms::Menu mnkulayar{*this, "mnkulayar", "Kullanıcı Ayarları", &prgayar};
    forms::Menu sersozayar{*this, "sersozayar", "Yazdırma Ayarları", &prgayar};
    forms::Menu paretktayar{*this, "paretktayar", "Parça Etiketi Ayarları", &sersozayar};
    forms::Menu seretktayar{*this, "seretktayar", "Servis Etiketi Ayarları", &sersozayar};
    forms::Menu serformayar{*this, "serformayar", "Servis Formu Ayarları", &sersozayar};
    forms::Menu fatyazayar{*this, "fatyazayar", "Fatura Formu Ayarları", &sersozayar};
    forms::Menu antserform{*this, "antserform", "Antetli Servis Formları", &sersozayar};
    forms::Menu antserform2{*this, "antserform2", "Norvel Servis Formu", &antserform};
    forms::Menu antserform1{*this, "antserform1", "Selvara Servis Formu", &antserform};
    forms::Menu antserform3{*this, "antserform3", "Tovesk Servis Formu", &antserform};
    forms::Menu mnlogosec{*this, "mnlogosec", "Ana Ekran Logo Seçimi", &prgayar};
    forms::Menu smsayar{*this, "smsayar", "SMS Gönderme Ayarları", &prgayar};
    forms::Menu tireayar{*this, "tireayar", "-", &prgayar};
    forms::Menu mndestek{*this, "mndestek", "Destek"};
    forms::Menu uzbacal{*this, "uzbacal", "Uzaktan Bağlantıyı Çalıştır", &mndestek};
    forms::Menu hakk{*this, "hakk", "&Hakkında"};
    forms::Menu proghak{*this, "proghak", "Program Hakkında", &hakk};

    // Timers of the start chain, the status count and the printer file.
    forms::Timer Timer10{*this, "Timer10", 100};
    forms::Timer Timer2{*this, "Timer2", 0};
    forms::Timer Timer17{*this, "Timer17", 100};
    forms::Timer Timer15{*this, "Timer15", 100};
    forms::Timer Timer20{*this, "Timer20", 1000};
    // The web upload clock: one tick a minute, running from the moment the main screen loads.
    forms::Timer tmrweb{*this, "tmrweb", 60000, true};

  private:
    void LayOut();
    int webMinutes_ = 0;  // minutes since the last web upload run started
    void WireRoutes();
    void PlaceBanner();
    // Opens Data1 on the main database.
    void OpenData1();
    // Keeps the first failure of the cache load's reads, which the load tells at its end.
    void KeepLoadFailure(const db::DbError& failure);
    // The fields of the first row of a query, one for each column of its result ("" for no row
    // or Null); nothing when the query fails.
    std::optional<std::vector<std::string>> FirstRow(std::string_view sql);

    std::optional<db::DbError> loadFailure_;  // the first read of the cache load that failed
    bool loading_ = false;                    // a cache load runs: the status count waits
    bool counting_ = false;                   // a status count runs
};

}  // namespace kavorin::shell
