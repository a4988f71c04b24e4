#pragma once
// The list of rights: the characters 1 to 60 of the signed-in user's rights string
// (`gUserRights`), each with the caption of its box on the user rights screen and the group of
// boxes it stands in there. Character 60 is the role, not a right.

#include <array>
#include <string>
#include <string_view>

namespace kavorin::program {

struct RightInfo {
    int number;
    std::string_view caption;
    int group;  // the box's group on the rights screen, 1 to 6; 0: the box is not shown
};

// clang-format off
inline constexpr std::array<RightInfo, 60> kRightsList = {{
    {1, "Cihaz Kayıt ", 5},
    {2, "Cihaz Bilgileri", 1},
    {3, "3", 0},
    {4, "Detaylı Sorgu Raporu", 5},
    {5, "Grafiksel Rapor", 5},
    {6, "SMS Raporu", 5},
    {7, "Kasa Gider Girişi", 6},
    {8, "Servis Kasa Raporu", 6},
    {9, "Cari Hesap Son Durum", 6},
    {10, "Kasa Hesabı", 1},
    {11, "Bayi İşlemleri", 2},
    {12, "Parça Çıkışı Yapabilir", 4},
    {13, "Parça İşlemleri", 4},
    {14, "Yazdırma Ayarları", 3},
    {15, "Ana Ekran Logo Seçimi", 3},
    {16, "Web Modülü İşlemleri", 2},
    {17, "Yeni Parça Tanımlayabilir", 4},
    {18, "Parça Ekleyebilir", 1},
    {19, "Parça Hareketleri", 4},
    {20, "Müşteri Bilgileri", 1},
    {21, "Kullanıcı Ayarları", 3},
    {22, "Genel Ayarlar", 3},
    {23, "Tek SMS Gönder", 2},
    {24, "Toplu SMS Gönder", 2},
    {25, "Servis Genel Raporu", 5},
    {26, "Dış Servis Raporu", 5},
    {27, "27", 0},
    {28, "SMS Gönderme Ayarları", 3},
    {29, "Kasa Gelir Girişi", 6},
    {30, "Parça Bilgisi Güncelleyebilir", 4},
    {31, "Servis İşlemleri", 1},
    {32, "Servis Bilgileri", 1},
    {33, "Gün Sonu Raporu", 5},
    {34, "Kasa Gelir Girişini Silebilir", 6},
    {35, "Kasa Gider Girişini Silebilir", 6},
    {36, "Parça Girişi", 4},
    {37, "Parça Satışı", 4},
    {38, "Parça Garanti Takip", 4},
    {39, "Cari Hesap Ödeme Girişi", 6},
    {40, "Cihaz Kaydını Silebilir", 1},
    {41, "41", 0},
    {42, "42", 0},
    {43, "Kullanılan Parçayı Silebilir", 1},
    {44, "Yedek Cihaz İşlemleri", 2},
    {45, "45", 0},
    {46, "Kasayı Detaylı Görebilir", 6},
    {47, "Cari Hesap Ödeme Raporu", 6},
    {48, "48", 0},
    {49, "Ücret Bilgisi", 1},
    {50, "Tarihleri Değiştirebilir", 1},
    {51, "Tanımlı Parçayı Silebilir", 4},
    {52, "Faturalı Parça Raporu", 4},
    {53, "53", 0},
    {54, "SMS Gönderebilir", 1},
    {55, "Ödeme Girişi Yapabilir", 6},
    {56, "Ödeme Girişini Silebilir", 6},
    {57, "Parça Girişi Yapabilir", 4},
    {58, "58", 0},
    {59, "Ödeme Tarihini Değiştirebilir", 6},
    {60, "Görevi", 0},
}};
// clang-format on

// What a screen that needs right `n` tells a user without it, named by the right's caption:
// "Kasa Gelir Girişi İçin Yetkiniz Yok...".
std::string NoRightMessage(int n);

}  // namespace kavorin::program
