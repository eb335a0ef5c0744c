/*
 * Holds the fixed country list and answers by index with a code, a translated name or a direction
 * on the globe. Codes and coordinates come from the constant array, while names come from the
 * language texts at the same offset, so the two must be kept in the same order. Every lookup by
 * index falls back to entry 0 instead of failing.
 */
#include "session/CountryTable.h"

#include <numbers>

#include "engine/Qel.h"
#include "language/Language.h"
#include "menus/ContextMenuPage.h"
#include "session/Global.h"

namespace {

// The index is the link to the names, so inserting or moving a row shifts the names of all rows
// after it unless the language texts move too. The row count must equal kCount: too many rows do
// not compile, but too few do, and leave null codes that the sorting in CountryItem would read.
// The last valid index, 240, is also written out as the bound of countryIndex in
// GameConfiguration::validate. Rows need not be in code order, nor their places distinct: FR and
// FX share 48.83, 2.33, so a location cannot be turned back into a code.
constexpr std::array<CountryTable::Entry, CountryTable::kCount> kCountryEntries = {{
    {u"--", 0.0f, 0.0f}, {u"AF", 34.46f, 69.18f}, {u"AL", 41.3f, 19.81f}, {u"DZ", 36.7f, 3.13f},
    {u"AS", -13.73f, 170.71f}, {u"AD", 42.51f, 1.53f}, {u"AO", -7.16f, 13.25f}, {u"AI", 18.25f, -62.83f},
    {u"AQ", -80.0f, 0.0f}, {u"AG", 17.33f, -60.2f}, {u"AR", -35.5f, -60.0f}, {u"AM", 40.16f, 44.51f},
    {u"AW", 12.53f, -69.96f}, {u"AU", -34.75f, 149.13f}, {u"AT", 48.2f, 16.36f}, {u"AZ", 40.48f, 49.93f},
    {u"BS", 25.08f, -76.66f}, {u"BH", 26.16f, 50.5f}, {u"BD", 23.71f, 90.43f}, {u"BB", 13.08f, -58.5f},
    {u"BY", 53.86f, 27.5f}, {u"BE", 50.85f, 4.35f}, {u"BZ", 17.3f, -87.5f}, {u"BJ", 6.38f, 2.7f},
    {u"BM", 32.33f, -63.25f}, {u"BT", 27.51f, 89.75f}, {u"BO", -15.66f, -67.83f}, {u"BA", 43.86f, 18.43f},
    {u"BW", -22.0f, 24.0f}, {u"BV", -53.56f, 3.4f}, {u"BR", -14.21f, -46.08f}, {u"IO", -6.0f, 72.0f},
    {u"BN", 4.86f, 115.0f}, {u"BG", 42.75f, 23.33f}, {u"BF", 12.25f, -0.5f}, {u"BI", -2.73f, 29.3f},
    {u"KH", 11.55f, 104.91f}, {u"CM", 3.83f, 11.58f}, {u"CA", 45.45f, -74.3f}, {u"CV", 15.03f, -22.43f},
    {u"KY", 19.33f, -80.6f}, {u"CF", 4.38f, 18.58f}, {u"TD", 12.16f, 14.98f}, {u"CL", -32.6f, -69.33f},
    {u"CN", 39.91f, 116.33f}, {u"CX", -9.5f, 105.66f}, {u"CC", -11.5f, 96.83f}, {u"CO", 4.56f, -74.0f},
    {u"KM", -10.33f, 43.26f}, {u"CG", -3.85f, 15.2f}, {u"CD", -3.66f, 15.25f}, {u"CK", -20.76f, -158.23f},
    {u"CR", 9.91f, -83.96f}, {u"CI", 6.81f, -4.71f}, {u"HR", 45.83f, 15.96f}, {u"CU", 23.13f, -81.63f},
    {u"CY", 35.16f, 33.41f}, {u"CZ", 50.08f, 14.36f}, {u"DK", 56.0f, 10.0f}, {u"DJ", 11.13f, 42.33f},
    {u"DM", 15.33f, -60.6f}, {u"DO", 19.0f, -69.33f}, {u"TP", -7.51f, 125.56f}, {u"EC", 0.25f, -77.41f},
    {u"EG", 30.01f, 31.23f}, {u"SV", 13.66f, -88.83f}, {u"GQ", 3.75f, 8.83f}, {u"ER", 15.31f, 38.91f},
    {u"EE", 59.36f, 24.8f}, {u"ET", 9.03f, 38.7f}, {u"FK", -50.33f, -58.15f}, {u"FO", 62.08f, -5.06f},
    {u"FJ", -17.9f, 178.5f}, {u"FI", 60.25f, 25.05f}, {u"FR", 48.83f, 2.33f}, {u"FX", 48.83f, 2.33f},
    {u"GF", 5.08f, -51.7f}, {u"PF", -16.46f, -148.43f}, {u"TF", -43.0f, 67.0f}, {u"GA", 0.41f, 9.43f},
    {u"GM", 13.46f, -15.33f}, {u"GE", 41.71f, 44.83f}, {u"DE", 52.5f, 13.41f}, {u"GH", 5.58f, 0.1f},
    {u"GI", 37.33f, -4.65f}, {u"GR", 37.96f, 23.76f}, {u"GL", 64.16f, -50.41f}, {u"GD", 12.11f, -60.33f},
    {u"GP", 16.0f, -60.26f}, {u"GU", 13.46f, 144.78f}, {u"GT", 14.66f, -89.63f}, {u"GN", 9.48f, -12.18f},
    {u"GW", 11.75f, -14.25f}, {u"GY", 6.83f, -57.8f}, {u"HT", 18.66f, -71.66f}, {u"HM", -53.0f, 74.0f},
    {u"VA", 41.9f, 12.45f}, {u"HN", 14.08f, -86.76f}, {u"HK", 22.25f, 114.16f}, {u"HU", 47.48f, 19.08f},
    {u"IS", 64.16f, -20.05f}, {u"IN", 28.61f, 77.21f}, {u"ID", -5.85f, 106.81f}, {u"IR", 35.73f, 51.5f},
    {u"IQ", 33.33f, 44.5f}, {u"IE", 53.35f, -5.75f}, {u"IL", 32.18f, 35.16f}, {u"IT", 41.9f, 12.48f},
    {u"JM", 18.0f, -75.16f}, {u"JP", 36.0f, 138.0f}, {u"JO", 31.95f, 35.86f}, {u"KZ", 51.16f, 71.5f},
    {u"KE", -0.71f, 36.8f}, {u"KI", 1.5f, 173.0f}, {u"KP", 39.15f, 125.5f}, {u"KR", 36.51f, 127.5f},
    {u"KW", 29.5f, 48.0f}, {u"KG", 42.9f, 74.76f}, {u"LA", 17.96f, 102.6f}, {u"LV", 56.88f, 24.13f},
    {u"LB", 33.88f, 35.51f}, {u"LS", -28.7f, 27.5f}, {u"LR", 6.3f, -9.21f}, {u"LY", 32.81f, 13.11f},
    {u"LI", 47.13f, 9.51f}, {u"LT", 54.63f, 25.31f}, {u"LU", 49.61f, 6.15f}, {u"MO", 22.2f, 113.55f},
    {u"MK", 42.01f, 21.43f}, {u"MG", -17.08f, 47.51f}, {u"MW", -14.0f, 33.8f}, {u"MY", 3.15f, 101.68f},
    {u"MV", 4.0f, 73.46f}, {u"ML", 12.56f, -6.08f}, {u"MT", 35.9f, 14.51f}, {u"MH", 9.0f, 168.0f},
    {u"MQ", 14.6f, -60.96f}, {u"MR", 20.0f, -12.0f}, {u"MU", -19.71f, 57.55f}, {u"YT", -11.2f, 45.23f},
    {u"MX", 19.33f, -98.83f}, {u"FM", 6.91f, 158.15f}, {u"MD", 47.03f, 28.83f}, {u"MC", 43.73f, 7.4f},
    {u"MN", 46.0f, 105.0f}, {u"MS", 16.75f, -61.8f}, {u"MA", 32.0f, -5.0f}, {u"MZ", -24.03f, 32.53f},
    {u"MM", 16.75f, 96.33f}, {u"NA", -21.41f, 17.06f}, {u"NR", 0.53f, 166.91f}, {u"NP", 27.75f, 85.33f},
    {u"NL", 52.38f, 4.9f}, {u"AN", 12.08f, -69.0f}, {u"NC", -21.71f, 166.5f}, {u"NZ", -40.68f, 174.76f},
    {u"NI", 12.1f, -85.66f}, {u"NE", 13.45f, 2.1f}, {u"NG", 9.08f, 7.53f}, {u"NU", -18.96f, -168.96f},
    {u"NF", -29.0f, 167.95f}, {u"MP", 15.2f, 145.75f}, {u"NO", 59.91f, 10.75f}, {u"OM", 23.61f, 58.6f},
    {u"PK", 33.66f, 73.16f}, {u"PW", 7.33f, 134.46f}, {u"PA", 9.0f, -78.58f}, {u"PG", -8.6f, 147.13f},
    {u"PY", -24.83f, -56.5f}, {u"PE", -12.0f, -77.0f}, {u"PH", 14.66f, 121.05f}, {u"PN", -24.93f, -129.9f},
    {u"PL", 52.21f, 21.0f}, {u"PT", 38.7f, -8.83f}, {u"PR", 18.46f, -65.88f}, {u"QA", 25.25f, 51.58f},
    {u"RE", -20.9f, 55.6f}, {u"RO", 44.45f, 26.16f}, {u"RU", 55.75f, 37.58f}, {u"RW", -0.01f, 30.06f},
    {u"KN", 17.28f, -61.28f}, {u"LC", 14.03f, -59.03f}, {u"VC", 13.16f, -60.83f}, {u"WS", -12.16f, -170.16f},
    {u"SM", 43.91f, 12.5f}, {u"ST", 0.16f, 6.65f}, {u"SA", 24.68f, 46.7f}, {u"SN", 14.56f, -16.51f},
    {u"SC", -3.41f, 55.66f}, {u"SL", 8.5f, -12.71f}, {u"SG", 1.36f, 103.8f}, {u"SK", 48.16f, 17.11f},
    {u"SI", 46.06f, 14.55f}, {u"SB", -8.55f, 159.95f}, {u"SO", 2.03f, 45.41f}, {u"ZA", -24.26f, 28.2f},
    {u"GS", -53.5f, -37.0f}, {u"ES", 40.41f, -2.25f}, {u"LK", 7.0f, 81.0f}, {u"SH", -14.05f, -4.3f},
    {u"PM", 46.83f, -55.66f}, {u"SD", 15.51f, 32.58f}, {u"SR", 5.83f, -54.83f}, {u"SJ", 78.0f, 20.0f},
    {u"SZ", -25.7f, 31.1f}, {u"SE", 59.33f, 18.05f}, {u"CH", 46.95f, 7.46f}, {u"SY", 33.5f, 36.3f},
    {u"TW", 23.5f, 121.0f}, {u"TJ", 38.55f, 68.8f}, {u"TZ", -5.86f, 35.75f}, {u"TH", 13.75f, 100.58f},
    {u"TG", 6.15f, 1.33f}, {u"TK", -9.0f, -172.0f}, {u"TO", -20.83f, -174.0f}, {u"TT", 11.0f, -61.0f},
    {u"TN", 36.83f, 10.18f}, {u"TR", 39.95f, 32.9f}, {u"TM", 38.0f, 57.83f}, {u"TC", 21.75f, -70.41f},
    {u"TV", -7.48f, 179.21f}, {u"UG", 0.33f, 32.5f}, {u"UA", 50.5f, 30.46f}, {u"AE", 24.46f, 54.36f},
    {u"GB", 51.6f, 0.08f}, {u"US", 40.51f, -76.96f}, {u"UM", 18.35f, -63.06f}, {u"UY", -33.16f, -55.81f},
    {u"UZ", 41.33f, 69.16f}, {u"VU", -16.25f, 168.3f}, {u"VE", 10.5f, -65.08f}, {u"VN", 21.08f, 105.91f},
    {u"VG", 18.5f, -63.5f}, {u"VI", 18.33f, -63.16f}, {u"WF", -12.7f, -175.8f}, {u"EH", 24.5f, -13.0f},
    {u"YE", 15.0f, 48.0f}, {u"RS", 44.83f, 20.61f}, {u"ME", 42.27f, 19.28f}, {u"ZM", -14.53f, 28.26f},
    {u"ZW", -16.28f, 31.03f}
}};

} // namespace

// Hands out the constant array itself, not a copy; the reference stays valid for the whole run.
const std::array<CountryTable::Entry, CountryTable::kCount>& CountryTable::entries() { return kCountryEntries; }

const CountryTable::Entry& CountryTable::entry(int32_t i) {
  // Both ends are tested before the cast, since -1 as size_t would become a huge index. Indexes -1
  // and 241 both give the "--" row.
  return kCountryEntries[i >= 0 && i < kCount ? size_t(i) : 0u];
}

UString CountryTable::name(int32_t i) {
  // The index is corrected here as well because the text lookup does not go through entry();
  // without this, 241 would ask for whatever text follows the last country.
  if (i < 0 || i >= kCount) i = 0;
  // The text's index is the key's index plus i, so the 241 names must stand together in the
  // language texts. Entry 5, AD, takes the fifth text after COUNTRYNONE.
  return qel->pLanguage->getTextById(ContextMenuPage::textKeyIndex(u"COUNTRYNONE") + i);
}

// Entry 0 lies at latitude and longitude zero and so gives (0, 0, -1), the same point that
// GameConfiguration uses as its default location.
V3 CountryTable::location(int32_t i) {
  const Entry& e = entry(i);
  // Degrees become radians, as the sine and cosine behind directionFromAngles expect; 180 degrees
  // give pi.
  const float longitude = e.longitude * float(std::numbers::pi / 180.0);
  // The factor equals the one for longitude, written as a quarter turn per 90 degrees: latitude 90
  // would give pi/2.
  const float latitude = e.latitude * float((std::numbers::pi / 2.0) / 90.0);
  // Longitude goes first, the reverse of the order in the table's rows. JP, at latitude 36 and
  // longitude 138, gives about (0.54, 0.59, 0.60); with the two swapped the point would land
  // elsewhere on the globe.
  return directionFromAngles(longitude, latitude);
}
