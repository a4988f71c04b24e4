/*
 * Generates a synthetic workshop database as an SQLite file. MakeWorkshopFile runs the schema
 * script, drops the Kayit indexes and inserts dealers, service records, rows derived from them,
 * parts, pick-lists and cash entries inside transactions. It then remakes the indexes, runs
 * ANALYZE and renames the finished file into place. Every value comes from Draw, a seeded
 * generator made afresh per record, customer, part or day, so one row count gives the same content
 * apart from dates anchored to today. Skewed turns uniform draws into name-like frequencies,
 * Customers derives a customer from its number so repeat visits carry identical details, and
 * Insert reuses one prepared statement for every row.
 */
#include "WorkshopData.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteEngine.h"

namespace kavorin::bench {
namespace {

using Clock = std::chrono::steady_clock;

// clang-format off
constexpr std::array<std::string_view, 150> kFirstNames = {
    "MEHMET", "AHMET", "MUSTAFA", "FATMA", "AYŞE", "EMİNE", "ALİ", "HÜSEYİN", "HASAN", "İBRAHİM",
    "HATİCE", "ZEYNEP", "İSMAİL", "OSMAN", "YUSUF", "MURAT", "ÖMER", "RAMAZAN", "HALİL", "SÜLEYMAN",
    "ABDULLAH", "MAHMUT", "ELİF", "MERVE", "ÖZLEM", "RECEP", "KEMAL", "ŞERİFE", "SULTAN", "ZEHRA",
    "HÜLYA", "YAŞAR", "ERKAN", "SEVGİ", "DİLEK", "GÜLSÜM", "HAKAN", "METİN", "ORHAN", "SELİM",
    "BURAK", "EMRE", "SERKAN", "VOLKAN", "CEMAL", "CEM", "KADİR", "YILMAZ", "GÜLŞEN", "LEYLA",
    "ESRA", "BÜŞRA", "KÜBRA", "TUĞBA", "SİBEL", "NURAY", "AYHAN", "AYDIN", "ŞÜKRÜ", "ŞENOL",
    "ŞAHİN", "TUNCAY", "UĞUR", "ÜMİT", "ÜLKÜ", "ÇAĞLA", "ÇAĞRI", "ÇİĞDEM", "GÖKHAN", "GÖKSEL",
    "ÖZGÜR", "ÖZCAN", "İLKER", "İLHAN", "IŞIL", "IRMAK", "ONUR", "OĞUZ", "ERDAL", "ERDEM",
    "FERHAT", "FİLİZ", "GAMZE", "GONCA", "HAVVA", "İPEK", "KENAN", "KORAY", "LEVENT", "MELEK",
    "MELİH", "NAZLI", "NECATİ", "NESRİN", "NİHAT", "PINAR", "RABİA", "RIZA", "SEDA", "SEMRA",
    "SERPİL", "SEVİM", "SONER", "SUAT", "ŞEYMA", "TAHSİN", "TANER", "TÜLAY", "TURGUT", "UMUT",
    "VEDAT", "VELİ", "YASEMİN", "YAVUZ", "YELİZ", "YETER", "YUNUS", "ZAFER", "ZÜLEYHA", "ZİYA",
    "BAHAR", "BANU", "BARIŞ", "BERNA", "BİLAL", "CANAN", "CENGİZ", "DERYA", "DOĞAN", "DURSUN",
    "EBRU", "ENGİN", "FADİME", "FUAT", "GÜLAY", "HARUN", "HİLAL", "İLAYDA", "KAAN", "KEREM",
    "MELTEM", "NAİL", "NURİ", "OKAN", "SAADET", "SALİH", "TAYFUN", "YÜKSEL", "ZEKİ", "ZÜBEYDE"};

// Skewed weights index k by 1/(k+1)^s, so a name's place in this list is its frequency rank: the
// front names are drawn most often.
constexpr std::array<std::string_view, 300> kFamilyNames = {
    "YILMAZ", "KAYA", "DEMİR", "ŞAHİN", "ÇELİK", "YILDIZ", "YILDIRIM", "ÖZTÜRK", "AYDIN", "ÖZDEMİR",
    "ARSLAN", "DOĞAN", "KILIÇ", "ASLAN", "ÇETİN", "KARA", "KOÇ", "KURT", "ÖZKAN", "ŞİMŞEK",
    "POLAT", "ÖZCAN", "KORKMAZ", "ÇAKIR", "ERDOĞAN", "YAVUZ", "CAN", "ACAR", "ŞEN", "AKTAŞ",
    "GÜLER", "YALÇIN", "GÜNEŞ", "BOZKURT", "BULUT", "KESKİN", "ÜNAL", "TURAN", "GÜL", "ÖZER",
    "IŞIK", "KAPLAN", "AVCI", "SARI", "TEKİN", "TAŞ", "KÖSE", "YÜKSEL", "ATEŞ", "ALTUN",
    "KARAKAYA", "AKSOY", "ERDEM", "AKIN", "UYSAL", "DEMİRCİ", "ÇİFTÇİ", "KAHRAMAN", "GÜNDOĞDU",
    "TOPRAK", "AKBULUT", "BAYRAM", "EROL", "SEZER", "TUNÇ", "DURMAZ", "KOCA", "ÇAKMAK", "SÖNMEZ",
    "AKSU", "COŞKUN", "GENÇ", "ORHAN", "EKİNCİ", "KARATAŞ", "BAŞARAN", "OKUR", "ÖZBEK", "TUNA",
    "UÇAR", "KAYMAZ", "YAMAN", "KILINÇ", "DİNÇ", "ÖNAL", "ÇİÇEK", "GÖK", "ŞAHİNER", "ALTIN",
    "KARACA", "SAĞLAM", "TOSUN", "ÇOBAN", "BALCI", "KOÇAK", "TEMEL", "ERGÜN", "ÖZGÜR", "GÜLTEKİN",
    "BİLGİN", "AKGÜL", "DURAN", "ERTÜRK", "SEVİM", "UZUN", "ÇAM", "YURT", "KAYHAN", "ATALAY",
    "İNCE", "KARABULUT", "ÖZKAYA", "AKAR", "TÜRK", "SOYLU", "ERDEM", "KAYAN", "YAZICI", "ÜNLÜ",
    "ALKAN", "ÇALIŞKAN", "ÖZEN", "TAŞKIN", "BAKIR", "BAŞ", "YÜCEL", "ARAS", "ŞENTÜRK", "KIRAN",
    "GÜRBÜZ", "ÇINAR", "YAZAR", "ÇOLAK", "KAR", "ÖZTÜRKMEN", "DEMİRTAŞ", "KARAGÖZ", "OĞUZ", "SAYGI",
    "ATAY", "BOZ", "ÖZYURT", "TAŞDEMİR", "ARIK", "KURTULUŞ", "EREN", "CANBAZ", "ÇEVİK", "ALP",
    "SAVAŞ", "GÜVEN", "İPEK", "KORKUT", "SAYIN", "ÖZOĞLU", "ERGİN", "ULUSOY", "AKDENİZ", "ŞAŞMAZ",
    "TÜRKMEN", "BİLGE", "EKER", "GÜNAY", "ORAL", "YİĞİT", "KARAKUŞ", "KAYAALP", "TUNCER", "ÇAĞLAR",
    "DUMAN", "ATEŞOĞLU", "GÖKÇE", "ÖZKÖK", "KARTAL", "ÇEVİKER", "MUTLU", "ZENGİN", "AÇIKGÖZ",
    "SARIKAYA", "YAŞAR", "KÜÇÜK", "BÜYÜK", "ŞEKER", "BAYSAL", "ÇELEBİ", "DAĞ", "ERBAŞ", "FİDAN",
    "GEDİK", "HAZAR", "IRMAK", "JALE", "KANDEMİR", "LALE", "MERT", "NACAR", "OCAK", "PEKER",
    "RÜZGAR", "SOLMAZ", "ŞAFAK", "TÜRKER", "UÇKUN", "VURAL", "YANIK", "ZORLU", "AĞCA", "BAYKAL",
    "CEYLAN", "ÇAPAR", "DALGIÇ", "ELMAS", "FIRAT", "GÜÇLÜ", "HANÇER", "İLHAN", "KAÇAR", "LEVENT",
    "MADEN", "NAZLI", "ÖĞÜT", "PAMUK", "REÇBER", "SEÇKİN", "ŞENOL", "TOKGÖZ", "ULUTAŞ", "VARLI",
    "YAĞCI", "ZEYBEK", "AYGÜN", "BAĞCI", "CİVAN", "DOĞRU", "EĞİLMEZ", "FEYZİOĞLU", "GÜRSOY",
    "HALİLOĞLU", "İNAN", "KAHVECİ", "MEŞE", "NALBANT", "ORUÇ", "PARLAK", "SARAÇ", "ŞİRİN",
    "TEZCAN", "UĞURLU", "VARDAR", "YÖRÜK", "ZİYAGİL", "AKKAYA", "BAYAR", "CÖMERT", "DEMİREL",
    "ERSOY", "GÖKSU", "HOCAOĞLU", "İŞLER", "KESER", "MUMCU", "NEBİOĞLU", "ÖZSOY", "PEHLİVAN",
    "SAĞIR", "ŞANLI", "TÜFEKÇİ", "ÜSTÜN", "YALIN", "ZAMAN", "AKYOL", "BOLAT", "CAMCI", "DİKMEN",
    "EVREN", "GEZER", "HIZLI", "IŞIKLI", "KOYUNCU", "MANAV", "NOYAN", "OTLU", "PİRİNÇ", "SUCU",
    "ŞİRİNOĞLU", "TATLI", "UYAR", "YUVALI", "ZORBA", "KARAMANLIOĞLU", "ÜNLÜSOY", "ÖZGÜVEN",
    "ÜÇOK", "ZÜMRÜT", "YÜZÜAK", "ÜREGEN", "ZİREK", "ÜLGER", "ÜNVER", "ÜSTÜNDAĞ"};
// clang-format on
// The last family names of the list are only ever given to walk-in customers.
constexpr std::size_t kWalkInOnlyNames = 10;

constexpr std::array<std::string_view, 14> kFirmWords = {
    "ELEKTRİK", "ELEKTRONİK", "İNŞAAT", "GIDA",   "TEKSTİL", "OTOMOTİV", "MOBİLYA",
    "TURİZM",   "TİCARET",    "YAPI",   "ENERJİ", "BİLİŞİM", "LOJİSTİK", "KUYUMCULUK"};
constexpr std::array<std::string_view, 24> kDealerWords = {
    "TEKNİK", "ELEKTRONİK", "SERVİS", "BEYAZ EŞYA", "DAYANIKLI",  "SOĞUTMA",  "KLİMA",     "ISITMA",
    "MARKET", "TİCARET",    "YAPI",   "ENERJİ",     "BİLGİSAYAR", "İLETİŞİM", "OTOMASYON", "KOMBİ",
    "DEPO",   "AVM",        "MAĞAZA", "PAZARLAMA",  "DAĞITIM",    "SİSTEM",   "ÇÖZÜM",     "GRUP"};
// The model code takes each brand's first byte, so the brand order and spelling feed the Model
// column.
constexpr std::array<std::string_view, 20> kBrands = {
    "ARÇELİK",  "BEKO",       "VESTEL",   "SAMSUNG", "BOSCH", "LG",      "SIEMENS",
    "PROFİLO",  "REGAL",      "ALTUS",    "FINLUX",  "SONY",  "PHILIPS", "TOSHIBA",
    "HOTPOINT", "DEMİRDÖKÜM", "VAILLANT", "BAYMAK",  "FAKİR", "KING"};
constexpr std::array<std::string_view, 12> kDeviceTypes = {"ÇAMAŞIR MAKİNESİ",
                                                           "BUZDOLABI",
                                                           "BULAŞIK MAKİNESİ",
                                                           "TELEVİZYON",
                                                           "FIRIN",
                                                           "KOMBİ",
                                                           "KLİMA",
                                                           "DERİN DONDURUCU",
                                                           "KURUTMA MAKİNESİ",
                                                           "ELEKTRİKLİ SÜPÜRGE",
                                                           "MİKRODALGA",
                                                           "ŞOFBEN"};
// Drawn with skew 0.4, much flatter than the names, so the work is spread across all technicians.
constexpr std::array<std::string_view, 8> kTechnicians = {
    "AHMET USTA", "MEHMET USTA", "CEVDET", "SERDAR", "KORAY", "İLYAS", "NURETTİN", "TAMER"};
constexpr std::array<std::string_view, 16> kDistricts = {
    "KADIKÖY",  "ÜSKÜDAR", "ÇANKAYA", "KEÇİÖREN", "KARŞIYAKA", "BORNOVA",   "NİLÜFER",  "OSMANGAZİ",
    "SELÇUKLU", "MERAM",   "SEYHAN",  "ÇUKUROVA", "MURATPAŞA", "KONYAALTI", "ŞAHİNBEY", "ATAKUM"};
constexpr std::array<std::string_view, 12> kStreets = {
    "ATATÜRK CAD.",  "CUMHURİYET MAH.", "İSTİKLAL SK.", "GÜL SK.",
    "LALE SK.",      "ÇAMLIK CAD.",     "YENİ MAH.",    "FATİH MAH.",
    "ŞEHİTLER CAD.", "BARIŞ MAH.",      "İNÖNÜ CAD.",   "ÖĞRETMENLER CAD."};

constexpr std::array<std::string_view, 10> kComplaints = {
    "ÇALIŞMIYOR", "SU AKITIYOR",         "SOĞUTMUYOR", "GÖRÜNTÜ YOK",     "SES YOK",
    "AÇILMIYOR",  "GÜRÜLTÜLÜ ÇALIŞIYOR", "ISITMIYOR",  "KAPI KAPANMIYOR", "HATA KODU VERİYOR"};
constexpr std::array<std::string_view, 4> kRepairResults = {"ONARILDI", "PARÇA DEĞİŞTİ",
                                                            "ONARILAMADI", "İADE EDİLDİ"};
constexpr std::array<std::string_view, 5> kOutsideServices = {
    "MERKEZ SERVİS", "YETKİLİ SERVİS", "KART TAMİR ATÖLYESİ", "MOTOR SARIM", "İTHALATÇI FİRMA"};
constexpr std::array<std::string_view, 4> kHandOvers = {"ELDEN", "KARGO", "KURYE", "ADRESE"};
constexpr std::array<std::string_view, 4> kCargoFirms = {"YURTİÇİ", "ARAS", "MNG", "SÜRAT"};
constexpr std::array<std::string_view, 4> kSellers = {"TEKNOSA", "MEDİAMARKT", "VATAN", "BİMEKS"};
constexpr std::array<std::string_view, 4> kIncomeTypes = {"HURDA SATIŞI", "PARÇA SATIŞI",
                                                          "KİRA GELİRİ", "DİĞER GELİR"};
constexpr std::array<std::string_view, 6> kExpenseTypes = {"KİRA",     "ELEKTRİK",     "YAKIT",
                                                           "PERSONEL", "KARGO GİDERİ", "YEMEK"};
// The words of part names (a part is named by one, a brand and a maker's number).
constexpr std::array<std::string_view, 24> kPartWords = {
    "KOMPRESÖR",  "TERMOSTAT",      "POMPA MOTORU", "ANAKART", "KAPI CONTASI", "REZİSTANS",
    "FAN MOTORU", "SENSÖR",         "KAPI KİLİDİ",  "RULMAN",  "KAYIŞ",        "AMORTİSÖR",
    "ISITICI",    "PANEL KARTI",    "GÜÇ KARTI",    "LED BAR", "HOPARLÖR",     "KUMANDA",
    "GAZ VALFİ",  "ATEŞLEME KARTI", "EŞANJÖR",      "VANA",    "FİLTRE",       "ÇEKMECE"};

// The open statuses, with the share of each among the open records of the last weeks, and among
// the older ones left open (mostly devices that were never collected).
struct OpenStatus {
    // recent and old are shares of the open records under and over 30 days old; each column sums
    // to 1.00.
    std::string_view name;
    double recent, old;
};
// The walk at the status pick assigns each status before testing, so if the shares summed under 1
// the last status would take the remainder.
constexpr std::array<OpenStatus, 9> kOpenStatuses = {{{"TEKNİK SERVİSTE", 0.28, 0.05},
                                                      {"ONARIMI YAPILIYOR", 0.10, 0.02},
                                                      {"PARÇA BEKLİYOR", 0.15, 0.20},
                                                      {"ONAY BEKLİYOR", 0.10, 0.12},
                                                      {"ONAY VERİLDİ", 0.07, 0.03},
                                                      {"TESLİM EDİLECEK", 0.16, 0.45},
                                                      {"SERVİSİNE GÖNDERİLDİ", 0.06, 0.06},
                                                      {"ÜCRET BİLDİRİLECEK", 0.05, 0.04},
                                                      {"DIŞ SERVİS YAPILACAK", 0.03, 0.03}}};

// A small, fast generator of pseudo-random numbers from a seed (splitmix64).
class Draw {
  public:
    // The seed is scrambled by a multiply-add before use, so small consecutive seeds such as
    // record numbers 1, 2, 3 start far apart.
    explicit Draw(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    std::uint64_t Next() {
        // Each call advances the state by a fixed odd step and mixes it with xor-shifts and
        // multiplies; all arithmetic wraps modulo 2^64.
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // The top 53 bits of a draw scaled into [0, 1), each result exactly representable as a double.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // n must be above zero; the result is in 0..n-1.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    // True with probability p: p of 1 or more always holds, p of 0 or less never does.
    bool Chance(double p) { return Unit() < p; }

  private:
    std::uint64_t s_;
};

// Picks an index of 0..n-1 with the skew of names: weight 1 / (k + 1)^s.
class Skewed {
  public:
    // Weights are normalised cumulative sums: for n = 3 and s = 1 the weights 1, 0.5 and 0.333 sum
    // to 1.833, giving 0.545, 0.818 and 1.0.
    Skewed(std::size_t n, double s) {
        double sum = 0;
        for (std::size_t k = 0; k < n; ++k)
            cumulative_.push_back(sum += 1.0 / std::pow(k + 1.0, s));
        for (double& c : cumulative_) c /= sum;
    }
    // lower_bound takes the first cumulative weight at or above u (with the numbers above, u = 0.6
    // picks index 1); the min clamps to the last index if rounding leaves the final sum just under
    // u.
    std::size_t Pick(Draw& d) const {
        const double u = d.Unit();
        return static_cast<std::size_t>(std::min<std::ptrdiff_t>(
            std::lower_bound(cumulative_.begin(), cumulative_.end(), u) - cumulative_.begin(),
            static_cast<std::ptrdiff_t>(cumulative_.size()) - 1));
    }

  private:
    std::vector<double> cumulative_;
};

// n decimal digits, leading zeros allowed.
std::string Digits(Draw& d, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + d.Below(10));
    return s;
}

// YYYY-MM-DD text, the form every date column here is written in.
std::string Iso(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd(day);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buf;
}

// A customer as the records of every visit carry it.
struct Customer {
    // Fields left empty are stored as NULL, since Insert::Text binds an empty string as NULL.
    std::string name, address, mobile, phone, fax, email, idNumber, dealer;
};

class Customers {
  public:
    // Dealer names come from 240 draws of a family name plus a dealer word with the fixed seed 7,
    // so the list is the same every run. Sorting and dropping duplicates can leave fewer than 240.
    Customers() : first_(kFirstNames.size(), 0.85), family_(kFamilyNames.size(), 0.9) {
        Draw d(7);
        const Skewed word(kDealerWords.size(), 0.5);
        for (int i = 0; i < 240; ++i) {
            std::string name(kFamilyNames[family_.Pick(d)]);
            name += ' ';
            name += kDealerWords[word.Pick(d)];
            dealers_.push_back(name);
        }
        std::sort(dealers_.begin(), dealers_.end());
        dealers_.erase(std::unique(dealers_.begin(), dealers_.end()), dealers_.end());
        // The busiest dealers are anywhere in the alphabet.
        for (std::size_t i = 0; i < dealers_.size(); ++i) busiest_.push_back(i);
        // A Fisher–Yates shuffle of dealer indexes: the low ranks dealerPick_ favours point at
        // random places in the sorted list.
        for (std::size_t i = busiest_.size(); i > 1; --i)
            std::swap(busiest_[i - 1], busiest_[d.Below(i)]);
    }
    const std::vector<std::string>& Dealers() const { return dealers_; }

    // The customer with this number: the same every time it is asked for.
    Customer Make(std::uint64_t number) const {
        // Seeded from the number alone, so a returning customer gets the name, address and phones
        // of their first visit.
        Draw d(number * 31 + 11);
        Customer c;
        const bool viaDealer = d.Chance(1.0 / 6);
        // dealerPick_ ranks run to 240 while dealers_ may be shorter, so the modulo folds a rank
        // back into range before busiest_ maps it to a dealer; "MÜŞTERİ" marks a walk-in.
        c.dealer =
            viaDealer ? dealers_[busiest_[dealerPick_.Pick(d) % dealers_.size()]] : "MÜŞTERİ";
        if (d.Chance(0.03)) {
            c.name = std::string(kFamilyNames[family_.Pick(d)]) + ' ' +
                     std::string(kFirmWords[d.Below(kFirmWords.size())]) + " LTD. ŞTİ.";
        } else {
            c.name = std::string(kFirstNames[first_.Pick(d)]);
            if (d.Chance(0.12)) c.name += ' ' + std::string(kFirstNames[first_.Pick(d)]);
            std::size_t family = family_.Pick(d);
            // A dealer's customer never gets one of the last ten family names: an index from 290
            // to 299 is divided by 3, giving 96 to 99.
            if (viaDealer && family >= kFamilyNames.size() - kWalkInOnlyNames) family /= 3;
            c.name += ' ' + std::string(kFamilyNames[family]);
        }
        c.address = std::string(kStreets[d.Below(kStreets.size())]) +
                    " NO:" + std::to_string(1 + d.Below(120)) + " " +
                    std::string(kDistricts[d.Below(kDistricts.size())]);
        // Always a mobile of ten digits starting with 5; the other contacts appear by chance, and
        // those left empty become NULL.
        c.mobile = "5" + Digits(d, 9);
        if (d.Chance(0.3)) c.phone = "2" + Digits(d, 9);
        if (d.Chance(0.03)) c.fax = "2" + Digits(d, 9);
        if (d.Chance(0.1)) c.email = "musteri" + std::to_string(number) + "@posta.com.tr";
        if (d.Chance(0.35)) c.idNumber = "1" + Digits(d, 10);
        return c;
    }

  private:
    Skewed first_, family_;
    // Dealer traffic is ranked over a fixed 240 ranks with skew 0.8, whatever the final dealer
    // count.
    Skewed dealerPick_{240, 0.8};
    std::vector<std::string> dealers_;
    std::vector<std::size_t> busiest_;
};

class Insert {
  public:
    // Prepared once and finalised in the destructor; copying is deleted so the statement is
    // finalised exactly once.
    Insert(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Insert() { sqlite3_finalize(st_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;
    // An empty view binds NULL, so no column here ever holds ''. SQLITE_TRANSIENT makes SQLite
    // copy the bytes, which matters because callers often pass temporaries.
    void Text(int i, std::string_view s) {
        if (s.empty())
            sqlite3_bind_null(st_, i);
        else
            sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    void Number(int i, double v) { sqlite3_bind_double(st_, i, v); }
    void Integer(int i, long v) { sqlite3_bind_int64(st_, i, v); }
    void Null(int i) { sqlite3_bind_null(st_, i); }
    // Reset and cleared bindings mean each row starts all NULL, so any parameter a row does not
    // set is stored as NULL.
    void Run() {
        sqlite3_step(st_);
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }

  private:
    sqlite3_stmt* st_ = nullptr;
};

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

}  // namespace

// Builds the file at path + ".new" and renames it only when complete, so an interrupted run never
// leaves a partial file at path.
void MakeWorkshopFile(const std::filesystem::path& path, long rows) {
    const auto start = Clock::now();
    std::printf("Generating %s (%ld records)...\n", path.c_str(), rows);
    std::fflush(stdout);
    const std::filesystem::path partial = path.string() + ".new";
    // A partial file left by an earlier cut-short run is removed first; removing a missing file is
    // no error.
    std::filesystem::remove(partial);
    {
        // The inner scope ends d before the side files are removed and the file renamed.
        db::Database d = db::Database::Create(partial);
        d.RunSqliteScript(SchemaSql("prodata.sql"));
        // The rows go in without the indexes of the service records, which are made again after
        // them (one sort each instead of a million scattered inserts).
        std::vector<std::string> indexes, names;
        {
            // Saves each Kayit index's name and CREATE text; sql IS NOT NULL skips indexes SQLite
            // makes itself for constraints, which cannot be dropped or recreated by text.
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(kavorin::db::SqliteHandleOf(d),
                               "SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND "
                               "tbl_name = 'Kayit' AND sql IS NOT NULL",
                               -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            }
            sqlite3_finalize(st);
        }
        for (const std::string& name : names) d.RunSqliteScript("DROP INDEX \"" + name + "\"");
        // With journaling and syncing off, a crash leaves only the partial file, which the next
        // run deletes.
        d.RunSqliteScript("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;");
        sqlite3* h = kavorin::db::SqliteHandleOf(d);

        const Customers customers;
        // Dealers become musteri rows with code 'S'; each dealer's mobile is drawn from its own
        // seed, i + 900.
        Insert dealer(h, "INSERT INTO musteri (mstrkod, mstrunvan, mstrcep) VALUES ('S', ?1, ?2)");
        for (std::size_t i = 0; i < customers.Dealers().size(); ++i) {
            Draw dd(i + 900);
            dealer.Text(1, customers.Dealers()[i]);
            dealer.Text(2, "5" + Digits(dd, 9));
            dealer.Run();
        }

        Insert rec(h,
                   "INSERT INTO Kayit (Kayitno, Durumu, Geltar, Gelsaat, Teslimtar, Onarbittar, "
                   "Gelyer, adsoy, Adres, Ceptel, Evtel, istel, email, mustcno, kategori, Marka, "
                   "Model, SeriNo, Teknisyen, garantibilgi, onaybilgi, Sergontar, toplam, odenen, "
                   "kalan, gseveservis, webdurum, Teslimalan, Sikayet, takipno, gskargo, "
                   "yedekalan1, kargoirsaliye, Gonyer, Sergeltar, onarbilgi, teslimsekli, partop, "
                   "iscilik, dsrvtarih, dsrvsaat, dsrvbolge, servisislem, satan, gelsay) VALUES "
                   "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, "
                   "?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, "
                   "?33, ?34, ?35, ?36, ?37, ?38, ?39, ?40, ?41, ?42, ?43, ?44, ?45)");
        const Skewed brand(kBrands.size(), 0.9), type(kDeviceTypes.size(), 0.8),
            technician(kTechnicians.size(), 0.4);
        // Today is the current UTC day; arrival dates count back from it, so the same row count on
        // another day shifts every date.
        const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
        constexpr long kDays = 3650;
        std::uint64_t nextCustomer = 0;
        for (long i = 1; i <= rows; ++i) {
            // Each record has its own Draw. Changing the number or order of its draws changes that
            // record's later values and, through the new-customer chance, which customer later
            // records get.
            Draw d(static_cast<std::uint64_t>(i));
            // Records spread evenly over 3650 days by index: with 7300 rows, two per day, record 1
            // ten years back (age 3649) and record 7300 today (age 0).
            const long dayIndex = (i - 1) * kDays / rows;  // 0 is ten years ago
            const long age = kDays - 1 - dayIndex;
            const std::chrono::sys_days arrival = today - std::chrono::days(age);
            // A new customer, or one who came before (more likely one of the later ones).
            std::uint64_t number;
            // 55% are new customers. Otherwise back = u³ leans toward recent ones: with
            // nextCustomer = 101 and u = 0.5, back is 0.125, giving customer 100 − 12 = 88.
            if (nextCustomer == 0 || d.Chance(0.55)) {
                number = nextCustomer++;
            } else {
                const double back = std::pow(d.Unit(), 3.0);
                number = nextCustomer - 1 -
                         static_cast<std::uint64_t>(back * static_cast<double>(nextCustomer - 1));
            }
            const Customer c = customers.Make(number);
            // Open: most of the last weeks, a share of the last months, a trail of older ones.
            const double openChance = age <= 30    ? 0.9 - 0.025 * static_cast<double>(age)
                                      : age <= 180 ? 0.12
                                      : age <= 730 ? 0.03
                                                   : 0.004;
            std::string_view status = "TAMAMLANDI";
            if (d.Chance(openChance)) {
                // Subtracts each status's share until u goes below zero: a recent record with u =
                // 0.35 passes TEKNİK SERVİSTE (0.28) and stops at ONARIMI YAPILIYOR.
                double u = d.Unit();
                for (const OpenStatus& s : kOpenStatuses) {
                    status = s.name;
                    if ((u -= age <= 30 ? s.recent : s.old) < 0) break;
                }
            }
            const bool done = status == "TAMAMLANDI";
            // TESLİM EDİLECEK counts as repaired, so it gets a repair date and result but no
            // handover date.
            const bool repaired = done || status == "TESLİM EDİLECEK";
            rec.Integer(1, i);
            rec.Text(2, status);
            rec.Text(3, Iso(arrival));
            char time[8];
            // Arrival times from 08:00 to 18:59.
            std::snprintf(time, sizeof time, "%02d:%02d", 8 + static_cast<int>(d.Below(11)),
                          static_cast<int>(d.Below(60)));
            rec.Text(4, time);
            const long repairDays = static_cast<long>(d.Below(15));
            // Handover falls 1 to 10 days after the repair date, each capped at today; with
            // repairDays 3 and an extra draw of 4, the repair is day 3 and the handover day 8.
            if (done)
                rec.Text(5, Iso(std::min(today, arrival + std::chrono::days(
                                                              repairDays + 1 +
                                                              static_cast<long>(d.Below(10))))));
            else
                rec.Null(5);
            if (repaired)
                rec.Text(6, Iso(std::min(today, arrival + std::chrono::days(repairDays))));
            else
                rec.Null(6);
            rec.Text(7, c.dealer);
            rec.Text(8, c.name);
            rec.Text(9, c.address);
            rec.Text(10, c.mobile);
            rec.Text(11, c.phone);
            rec.Text(12, c.fax);
            rec.Text(13, c.email);
            rec.Text(14, c.idNumber);
            const std::size_t b = brand.Pick(d);
            rec.Text(15, kDeviceTypes[type.Pick(d)]);
            rec.Text(16, kBrands[b]);
            // Model is the brand's first byte, a number from 100 to 999 and A or X, e.g. B427X.
            rec.Text(17, std::string(1, kBrands[b][0]) + std::to_string(100 + d.Below(900)) +
                             (d.Chance(0.5) ? "A" : "X"));
            std::string serial;
            // The character set holds 31 entries, so Below(31) never reaches the string's
            // terminator.
            for (int k = 0; k < 12; ++k) serial += "ABCDEFGHJKLMNPRSTUVYZ0123456789"[d.Below(31)];
            rec.Text(18, serial);
            rec.Text(19, kTechnicians[technician.Pick(d)]);
            const double w = d.Unit();
            // YG for 30%, SG for 10% and NG for the other 60% of records.
            rec.Text(20, w < 0.3 ? "YG" : w < 0.4 ? "SG" : "NG");
            // Only the two approval statuses carry an approval count from 1 to 6.
            if (status == "ONAY BEKLİYOR" || status == "ONAY VERİLDİ")
                rec.Text(21, std::to_string(1 + d.Below(6)));
            else
                rec.Text(21, "0");
            // Sent to an outside service centre: those there now, and some of the done ones,
            // which came back.
            const bool sent = status == "SERVİSİNE GÖNDERİLDİ" || (repaired && d.Chance(0.05));
            // An outside service gets the device the day after arrival; column 35, its return date
            // two days after arrival, is set only when the record is repaired.
            if (sent)
                rec.Text(22, Iso(arrival + std::chrono::days(1)));
            else
                rec.Null(22);
            // Totals run from 0 to 9975 in steps of 25; a done record is paid in full, any other
            // owes the whole total.
            const double total = static_cast<double>(d.Below(400)) * 25;
            rec.Number(23, total);
            rec.Number(24, done ? total : 0);
            rec.Number(25, done ? 0 : total);
            // Any record can be on-site by 5% chance, besides those whose status is DIŞ SERVİS
            // YAPILACAK.
            const bool onSite = status == "DIŞ SERVİS YAPILACAK" || d.Chance(0.05);
            rec.Integer(26, onSite ? 1 : 0);
            // Only records under two days old are marked "E".
            rec.Text(27, age < 2 ? "E" : "H");
            rec.Text(28, "KABUL");
            rec.Text(29, kComplaints[d.Below(kComplaints.size())]);
            // A dealer's device mostly carries the dealer's tracking code; some come by cargo.
            if (c.dealer != "MÜŞTERİ" && d.Chance(0.6))
                rec.Text(30, "TK" + Digits(d, 7));
            else
                rec.Null(30);
            const bool cargo = d.Chance(0.07);
            rec.Integer(31, cargo ? 1 : 0);
            if (cargo) {
                rec.Text(32, kCargoFirms[d.Below(kCargoFirms.size())]);
                rec.Text(33, std::to_string(1 + d.Below(9)) + Digits(d, 9));
            } else {
                rec.Null(32);
                rec.Null(33);
            }
            if (sent) {
                rec.Text(34, kOutsideServices[d.Below(kOutsideServices.size())]);
                if (repaired)
                    rec.Text(35, Iso(arrival + std::chrono::days(2)));
                else
                    rec.Null(35);
            } else {
                // The empty text binds NULL, the same as the other unsent records.
                rec.Text(34, "");
                rec.Null(35);
            }
            if (repaired)
                rec.Text(36, kRepairResults[d.Below(kRepairResults.size())]);
            else
                rec.Null(36);
            if (done)
                rec.Text(37, kHandOvers[d.Below(kHandOvers.size())]);
            else
                rec.Null(37);
            // Parts take 0 to 40% of the total in tenths, and labour the rest: total 1000 with a
            // draw of 3 gives 300 and 700.
            const double parts = total > 0 ? static_cast<double>(d.Below(5)) * total / 10 : 0;
            rec.Number(38, parts);
            rec.Number(39, total - parts);
            if (onSite) {
                rec.Text(40, Iso(arrival + std::chrono::days(static_cast<long>(d.Below(4)))));
                rec.Text(41, std::to_string(9 + d.Below(9)) + ":00");
                rec.Text(42, kDistricts[d.Below(kDistricts.size())]);
                rec.Text(43, std::to_string(d.Below(3)));
            } else {
                for (int k = 40; k <= 43; ++k) rec.Null(k);
            }
            if (d.Chance(0.3))
                rec.Text(44, kSellers[d.Below(kSellers.size())]);
            else
                rec.Null(44);
            // 1 when this visit took the customer's number fresh, 2 for a return. A return that
            // draws the latest customer also gets 1, since its number + 1 equals nextCustomer.
            rec.Integer(45, number + 1 == nextCustomer ? 1 : 2);
            rec.Run();
        }
        // The tables that grow with the records: a payment in the cash book for every paid
        // record, an intake note and for some records a second note in the operation log, and
        // for two records in five a part used (with its stock movement).
        d.RunSqliteScript(R"(
INSERT INTO Kasa (kasakayno, kasatarih, kasauser, kasatutar, kasaodeme, kasaislem, kasaturu)
SELECT Kayitno, Teslimtar, 'KABUL', toplam, CASE Kayitno % 3 WHEN 0 THEN 'K' ELSE 'P' END, 'NSG',
       'SERVİS ÜCRETİ' FROM Kayit WHERE Teslimtar IS NOT NULL AND toplam > 0;
INSERT INTO oprhar (opharkayno, ophartarih, opharsaat, opharuser, opharack, opharkod)
SELECT Kayitno, Geltar, Gelsaat || ':00', 'KABUL', 'CİHAZ TESLİM ALINDI', 'OPH' FROM Kayit;
INSERT INTO oprhar (opharkayno, ophartarih, opharsaat, opharuser, opharack, opharkod)
SELECT Kayitno, Onarbittar, '17:00:00', Teknisyen, 'ONARIM TAMAMLANDI', 'OPH' FROM Kayit
 WHERE Onarbittar IS NOT NULL AND Kayitno % 2 = 0;
INSERT INTO raporlar (rapkn, rapparno, rapparkodu, rapac, rapadet, rapucret, rapalfiyat)
SELECT Kayitno, 1 + Kayitno % 20000, 'P' || (1 + Kayitno % 20000),
       'PARÇA ' || (1 + Kayitno % 20000), 1, 50, 30 FROM Kayit WHERE Kayitno % 5 < 2;
INSERT INTO parcahar (phartarih, pharuser, phartipi, pharparkod, pharparad, pharadet,
                      pharcihazno, pharkodu)
SELECT Geltar, 'KABUL', 'CIKIS', 'P' || (1 + Kayitno % 20000), 'PARÇA ' || (1 + Kayitno % 20000),
       1, Kayitno, 'CIHAZ' FROM Kayit WHERE Kayitno % 5 < 2;
INSERT INTO oprhar (opharkayno, ophartarih, opharsaat, opharuser, opharack, opharkod)
SELECT Kayitno, Geltar, '18:00:00', 'KABUL', 'KAYIT SİLİNDİ', 'CKS' FROM Kayit
 WHERE Kayitno % 997 = 0;
INSERT INTO Model (Marka, Model) SELECT DISTINCT Marka, Model FROM Kayit;
COMMIT;)");
        // The parts master (20,000 parts: a part word, a brand, a maker's number), the pick-lists
        // and settings of the main screen, and the cash book's own income and expense entries
        // (one of each most days).
        d.RunSqliteScript("BEGIN");
        {
            // Part numbers 1 to 20000 match the 'P' codes that the derived part rows reference
            // through Kayitno % 20000.
            Insert part(
                h,
                "INSERT INTO Parca (parcaid, parcakodu, parcaadi, paralfiyat, parbayifiyat, "
                "parsatfiyat, paradet, parminuyar, parminstok, parkutu) VALUES (?1, ?2, ?3, "
                "?4, ?5, ?6, ?7, ?8, ?9, ?10)");
            for (long i = 1; i <= 20000; ++i) {
                // Parts draw from seeds offset by 5,000,000, apart from the record seeds 1..rows
                // for any row count below that.
                Draw dp(static_cast<std::uint64_t>(i) + 5'000'000);
                const std::string_view b = kBrands[brand.Pick(dp)];
                part.Integer(1, i);
                part.Text(2, "P" + std::to_string(i));
                part.Text(3, std::string(kPartWords[dp.Below(kPartWords.size())]) + " " +
                                 std::string(b) + " " + Digits(dp, 5));
                const double price = static_cast<double>(5 + dp.Below(400));
                part.Number(4, price);
                part.Number(5, price * 1.2);
                part.Number(6, price * 1.5);
                part.Integer(7, static_cast<long>(dp.Below(6)));
                part.Integer(8, dp.Chance(0.2) ? 1 : 0);
                part.Integer(9, 2);
                part.Text(
                    10, std::string(1, "ABCDEFGH"[dp.Below(8)]) + std::to_string(1 + dp.Below(40)));
                part.Run();
            }
            Insert pick(h, "INSERT INTO tblgeneltan (genkod, gentan) VALUES (?1, ?2)");
            // Takes any array of entries and writes one pick-list row per entry under the given
            // code.
            const auto list = [&](std::string_view code, auto&& entries) {
                for (const auto& e : entries) {
                    pick.Text(1, code);
                    pick.Text(2, e);
                    pick.Run();
                }
            };
            list("2", kTechnicians);
            list("3", kBrands);
            list("4", kOutsideServices);
            list("5", kRepairResults);
            list("6", kDeviceTypes);
            list("7", kSellers);
            list("8", kIncomeTypes);
            list("9", kExpenseTypes);
            list("13", kDistricts);
            list("17", kComplaints);
            // Single-entry settings rows read by the main screen; their values stand as given.
            list("92", std::array<std::string_view, 1>{"1000000000"});
            list("93", std::array<std::string_view, 1>{";"});
            list("94", std::array<std::string_view, 1>{"15"});
            list("95", std::array<std::string_view, 1>{"TELEVİZYON"});
            list("96", std::array<std::string_view, 1>{"20"});
            Insert cash(h,
                        "INSERT INTO Kasa (kasatarih, kasauser, kasatutar, kasaodeme, kasaislem, "
                        "kasaturu, kasabilgi) VALUES (?1, 'KABUL', ?2, ?3, ?4, ?5, ?6)");
            // One pass per day from ten years back to today: an income and an expense entry, each
            // with an 80% chance.
            for (long age = kDays - 1; age >= 0; --age) {
                Draw dc(static_cast<std::uint64_t>(age) + 9'000'000);
                const std::string day = Iso(today - std::chrono::days(age));
                for (const bool income : {true, false}) {
                    if (!dc.Chance(0.8)) continue;
                    cash.Text(1, day);
                    cash.Number(2, static_cast<double>(10 + dc.Below(2000)));
                    cash.Text(3, dc.Chance(0.7) ? "P" : "K");
                    cash.Text(4, income ? "GELIR" : "GIDER");
                    cash.Text(5, income ? kIncomeTypes[dc.Below(kIncomeTypes.size())]
                                        : kExpenseTypes[dc.Below(kExpenseTypes.size())]);
                    cash.Text(6, "GÜNLÜK");
                    cash.Run();
                }
            }
        }
        d.RunSqliteScript("COMMIT");
        std::printf("  rows in %.1f s\n", Seconds(start));
        std::fflush(stdout);
        // Indexes are rebuilt from their saved text only after all rows are in, one sort each.
        for (const std::string& index : indexes) d.RunSqliteScript(index);
        // The statistics an older program left, made at close with its sampling limit.
        d.RunSqliteScript(
            "PRAGMA analysis_limit=400; ANALYZE; PRAGMA journal_mode=WAL; "
            "PRAGMA wal_checkpoint(TRUNCATE);");
    }
    // Side files of the partial database are removed so that only the main file is renamed.
    for (const char* s : {"-wal", "-shm"}) std::filesystem::remove(partial.string() + s);
    // The rename replaces any file already at path.
    std::filesystem::rename(partial, path);
    // Size is reported in decimal megabytes.
    std::printf("  made in %.1f s (%.0f MB)\n", Seconds(start),
                static_cast<double>(std::filesystem::file_size(path)) / 1e6);
    std::fflush(stdout);
}

}  // namespace kavorin::bench
