#include "intake/ServiceRecord.h"

#include "platform/db/Recordset.h"

namespace kavorin::intake {

std::string_view WarrantyCode(Warranty w) {
    switch (w) {
        case Warranty::Warranted:
            return "YG";
        case Warranty::ServiceWarranty:
            return "SG";
        case Warranty::NoWarranty:
            break;
    }
    return "NG";
}

namespace {
db::Value DateOrNull(const std::optional<std::string>& iso) {
    return iso ? db::Value(*iso) : db::Value();
}
}  // namespace

void WriteIntakeRow(db::Recordset& rs, const IntakeRow& row) {
    rs.Set("Geltar", row.arrivalDate);
    rs.Set("Gelsaat", row.arrivalTime);
    rs.Set("dsrvtarih", row.onSite ? DateOrNull(row.serviceDate) : db::Value());
    rs.Set("dsrvsaat", row.onSite ? row.serviceTime : std::string());
    rs.Set("dsrvbolge", row.onSite ? row.serviceRegion : std::string());
    rs.Set("gseveservis", row.onSite);
    rs.Set("Durumu", row.Status());
    if (row.backUpData) rs.Set("krt", true);
    rs.Set("sataltar", DateOrNull(row.invoiceDate));
    for (const char* money : {"kdv", "kalan", "toplam", "odenen", "partop", "iscilik", "nakliye",
                              "iskonto", "artespit", "ustsertop"})
        rs.Set(money, 0.0);
    if (row.total) rs.Set("toplam", *row.total);
    rs.Set("adsoy", row.customer);
    rs.Set("Evtel", row.phone);
    rs.Set("Ceptel", row.mobile);
    rs.Set("istel", row.fax);
    rs.Set("Adres", row.address);
    rs.Set("email", row.email);
    rs.Set("mustcno", row.identityNo);
    rs.Set("SeriNo", row.serialNo);
    rs.Set("caseno", row.caseNo);
    rs.Set("Marka", row.brand);
    rs.Set("Model", row.model);
    rs.Set("Sikayet", row.complaint);
    rs.Set("Gelyer", row.dealer);
    rs.Set("Teslimalan", row.user);
    rs.Set("sonis", row.user);
    rs.Set("gelsay", row.visit);
    rs.Set("yedekalan1", row.cargoCompany);
    rs.Set("kargoirsaliye", row.cargoTrackingNo);
    rs.Set("kategori", row.deviceType);
    rs.Set("takipno", row.trackingNo);
    rs.Set("satan", row.seller);
    rs.Set("fhasar", row.damage);
    rs.Set("gaksesuar", row.accessories);
    rs.Set("Teknisyen", row.technician);
    if (row.spareLent) rs.Set("yedekver", true);
    if (row.byCargo) rs.Set("gskargo", true);
    if (row.newDevice) rs.Set("durumyeni", true);
    if (row.oldDevice) rs.Set("durumeski", true);
    if (row.tampered) rs.Set("durumkur", true);
    rs.Set("garantibilgi", WarrantyCode(row.warranty));
    if (row.webPending) rs.Set("webdurum", "E");
}

}  // namespace kavorin::intake
