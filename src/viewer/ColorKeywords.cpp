/*
 * Holds a fixed table of named colours and answers lookups in it; each entry has an English name,
 * a Japanese name and an ARGB value. ColorKeywordAt reads an entry by index, ColorKeywordIndex
 * finds an index from an English name, and ColorKeywordColor goes from a name straight to its
 * colour. The table is a constexpr std::array sized by kColorKeywordCount, built at compile time
 * and never changed. Some values appear under two names, such as Gray and Grey, so distinct
 * indices can share a colour.
 */
#include "viewer/ColorKeywords.h"

#include <array>

#include "common/ShiftJis.h"

namespace quenlo {

namespace {

// "Null" carries transparent black; it never reaches the engine as a colour.
constexpr std::array<ColorKeyword, kColorKeywordCount> kColorKeywords = {{
    {u"Aliceblue", u"アリスブルー", 0xFFF0F8FF},
    {u"Antiquewhite", u"アンティークホワイト", 0xFFFAEBD7},
    {u"Aqua", u"アクア", 0xFF00FFFF},
    {u"Aquamarine", u"アクアマリン", 0xFF7FFFD4},
    {u"Azure", u"アズール", 0xFFF0FFFF},
    {u"Beige", u"ベージュ", 0xFFF5F5DC},
    {u"Bisque", u"ビスク", 0xFFFFE4C4},
    {u"Black", u"黒", 0xFF000000},
    {u"Blanchedalmond", u"ブランチドアーモンド", 0xFFFFEBCD},
    {u"Blue", u"青", 0xFF0000FF},
    {u"Blueviolet", u"ブルーバイオレット", 0xFF8A2BE2},
    {u"Brown", u"茶色", 0xFFA52A2A},
    {u"Burlywood", u"バーリーウッド", 0xFFDEB887},
    {u"Cadetblue", u"カデットブルー", 0xFF5F9EA0},
    {u"Chartreuse", u"シャルトルーズ", 0xFF7FFF00},
    {u"Chocolate", u"チョコレート", 0xFFD2691E},
    {u"Coral", u"コーラル", 0xFFFF7F50},
    {u"Cornflowerblue", u"コーンフラワーブルー", 0xFF6495ED},
    {u"Cornsilk", u"コーンシルク", 0xFFFFF8DC},
    {u"Crimson", u"クリムゾン", 0xFFDC143C},
    {u"Cyan", u"シアン", 0xFF00FFFF},
    {u"Darkblue", u"ダークブルー", 0xFF00008B},
    {u"Darkcyan", u"ダークシアン", 0xFF008B8B},
    {u"Darkgoldenrod", u"ダークゴールデンロッド", 0xFFB8860B},
    {u"Darkgray", u"ダークグレイ", 0xFFA9A9A9},
    {u"Darkgreen", u"ダークグリーン", 0xFF006400},
    {u"Darkgrey", u"ダークグレー", 0xFFA9A9A9},
    {u"Darkkhaki", u"ダークカーキ", 0xFFBDB76B},
    {u"Darkmagenta", u"ダークマゼンタ", 0xFF8B008B},
    {u"Darkolivegreen", u"ダークオリーブグリーン", 0xFF556B2F},
    {u"Darkorange", u"ダークオレンジ", 0xFFFF8C00},
    {u"Darkorchid", u"ダークオーキッド", 0xFF9932CC},
    {u"Darkred", u"ダークレッド", 0xFF8B0000},
    {u"Darksalmon", u"ダークサーモン", 0xFFE9967A},
    {u"Darkseagreen", u"ダークシーグリーン", 0xFF8FBC8F},
    {u"Darkslateblue", u"ダークスレートブルー", 0xFF483D8B},
    {u"Darkslategray", u"ダークスレートグレイ", 0xFF2F4F4F},
    {u"Darkslategrey", u"ダークスレートグレー", 0xFF2F4F4F},
    {u"Darkturquoise", u"ダークターコイズ", 0xFF00CED1},
    {u"Darkviolet", u"ダークバイオレット", 0xFF9400D3},
    {u"Deeppink", u"ディープピンク", 0xFFFF1493},
    {u"Deepskyblue", u"ディープスカイブルー", 0xFF00BFFF},
    {u"Dimgray", u"ディムグレイ", 0xFF696969},
    {u"Dimgrey", u"ディムグレー", 0xFF696969},
    {u"Dodgerblue", u"ドジャーブルー", 0xFF1E90FF},
    {u"Firebrick", u"ファイアブリック", 0xFFB22222},
    {u"Floralwhite", u"フローラルホワイト", 0xFFFFFAF0},
    {u"Forestgreen", u"フォレストグリーン", 0xFF228B22},
    {u"Fuchsia", u"フクシア", 0xFFFF00FF},
    {u"Gainsboro", u"ゲインズボロ", 0xFFDCDCDC},
    {u"Ghostwhite", u"ゴーストホワイト", 0xFFF8F8FF},
    {u"Gold", u"ゴールド", 0xFFFFD700},
    {u"Goldenrod", u"ゴールデンロッド", 0xFFDAA520},
    {u"Gray", u"グレイ", 0xFF808080},
    {u"Green", u"緑", 0xFF008000},
    {u"Greenyellow", u"グリーンイエロー", 0xFFADFF2F},
    {u"Grey", u"グレー", 0xFF808080},
    {u"Honeydew", u"ハニーデュー", 0xFFF0FFF0},
    {u"Hotpink", u"ホットピンク", 0xFFFF69B4},
    {u"Indianred", u"インディアンレッド", 0xFFCD5C5C},
    {u"Indigo", u"インディゴ", 0xFF4B0082},
    {u"Ivory", u"アイボリー", 0xFFFFFFF0},
    {u"Khaki", u"カーキ", 0xFFF0E68C},
    {u"Lavender", u"ラベンダー", 0xFFE6E6FA},
    {u"Lavenderblush", u"ラベンダーブラッシュ", 0xFFFFF0F5},
    {u"Lawngreen", u"ローングリーン", 0xFF7CFC00},
    {u"Lemonchiffon", u"レモンシフォン", 0xFFFFFACD},
    {u"Lightblue", u"ライトブルー", 0xFFADD8E6},
    {u"Lightcoral", u"ライトコーラル", 0xFFF08080},
    {u"Lightcyan", u"ライトシアン", 0xFFE0FFFF},
    {u"Lightgoldenrodyellow", u"ライトゴールデンロッドイエロー", 0xFFFAFAD2},
    {u"Lightgray", u"ライトグレイ", 0xFFD3D3D3},
    {u"Lightgreen", u"ライトグリーン", 0xFF90EE90},
    {u"Lightgrey", u"ライトグレー", 0xFFD3D3D3},
    {u"Lightpink", u"ライトピンク", 0xFFFFB6C1},
    {u"Lightsalmon", u"ライトサーモン", 0xFFFFA07A},
    {u"Lightseagreen", u"ライトシーグリーン", 0xFF20B2AA},
    {u"Lightskyblue", u"ライトスカイブルー", 0xFF87CEFA},
    {u"Lightslategray", u"ライトスレートグレイ", 0xFF778899},
    {u"Lightslategrey", u"ライトスレートグレー", 0xFF778899},
    {u"Lightsteelblue", u"ライトスチールブルー", 0xFFB0C4DE},
    {u"Lightyellow", u"ライトイエロー", 0xFFFFFFE0},
    {u"Lime", u"ライム", 0xFF00FF00},
    {u"Limegreen", u"ライムグリーン", 0xFF32CD32},
    {u"Linen", u"リネン", 0xFFFAF0E6},
    {u"Magenta", u"マゼンタ", 0xFFFF00FF},
    {u"Maroon", u"マルーン", 0xFF800000},
    {u"Mediumaquamarine", u"ミディアムアクアマリン", 0xFF66CDAA},
    {u"Mediumblue", u"ミディアムブルー", 0xFF0000CD},
    {u"Mediumorchid", u"ミディアムオーキッド", 0xFFBA55D3},
    {u"Mediumpurple", u"ミディアムパープル", 0xFF9370DB},
    {u"Mediumseagreen", u"ミディアムシーグリーン", 0xFF3CB371},
    {u"Mediumslateblue", u"ミディアムスレートブルー", 0xFF7B68EE},
    {u"Mediumspringgreen", u"ミディアムスプリンググリーン", 0xFF00FA9A},
    {u"Mediumturquoise", u"ミディアムターコイズ", 0xFF48D1CC},
    {u"Mediumvioletred", u"ミディアムバイオレットレッド", 0xFFC71585},
    {u"Midnightblue", u"ミッドナイトブルー", 0xFF191970},
    {u"Mintcream", u"ミントクリーム", 0xFFF5FFFA},
    {u"Mistyrose", u"ミスティローズ", 0xFFFFE4E1},
    {u"Moccasin", u"モカシン", 0xFFFFE4B5},
    {u"Navajowhite", u"ナバホホワイト", 0xFFFFDEAD},
    {u"Navy", u"ネイビー", 0xFF000080},
    {u"Oldlace", u"オールドレース", 0xFFFDF5E6},
    {u"Olive", u"オリーブ", 0xFF808000},
    {u"Olivedrab", u"オリーブドラブ", 0xFF6B8E23},
    {u"Orange", u"オレンジ", 0xFFFFA500},
    {u"Orangered", u"オレンジレッド", 0xFFFF4500},
    {u"Orchid", u"オーキッド", 0xFFDA70D6},
    {u"Palegoldenrod", u"ペールゴールデンロッド", 0xFFEEE8AA},
    {u"Palegreen", u"ペールグリーン", 0xFF98FB98},
    {u"Paleturquoise", u"ペールターコイズ", 0xFFAFEEEE},
    {u"Palevioletred", u"ペールバイオレットレッド", 0xFFDB7093},
    {u"Papayawhip", u"パパイヤホイップ", 0xFFFFEFD5},
    {u"Peachpuff", u"ピーチパフ", 0xFFFFDAB9},
    {u"Peru", u"ペルー", 0xFFCD853F},
    {u"Pink", u"ピンク", 0xFFFFC0CB},
    {u"Plum", u"プラム", 0xFFDDA0DD},
    {u"Powderblue", u"パウダーブルー", 0xFFB0E0E6},
    {u"Purple", u"紫", 0xFF800080},
    {u"Red", u"赤", 0xFFFF0000},
    {u"Rosybrown", u"ロージーブラウン", 0xFFBC8F8F},
    {u"Royalblue", u"ロイヤルブルー", 0xFF4169E1},
    {u"Saddlebrown", u"サドルブラウン", 0xFF8B4513},
    {u"Salmon", u"サーモン", 0xFFFA8072},
    {u"Sandybrown", u"サンディブラウン", 0xFFF4A460},
    {u"Seagreen", u"シーグリーン", 0xFF2E8B57},
    {u"Seashell", u"シーシェル", 0xFFFFF5EE},
    {u"Sienna", u"シエナ", 0xFFA0522D},
    {u"Silver", u"シルバー", 0xFFC0C0C0},
    {u"Skyblue", u"スカイブルー", 0xFF87CEEB},
    {u"Slateblue", u"スレートブルー", 0xFF6A5ACD},
    {u"Slategray", u"スレートグレイ", 0xFF708090},
    {u"Slategrey", u"スレートグレー", 0xFF708090},
    {u"Snow", u"スノー", 0xFFFFFAFA},
    {u"Springgreen", u"スプリンググリーン", 0xFF00FF7F},
    {u"Steelblue", u"スチールブルー", 0xFF4682B4},
    {u"Tan", u"タン", 0xFFD2B48C},
    {u"Teal", u"ティール", 0xFF008080},
    {u"Thistle", u"シスル", 0xFFD8BFD8},
    {u"Tomato", u"トマト", 0xFFFF6347},
    {u"Turquoise", u"ターコイズ", 0xFF40E0D0},
    {u"Violet", u"バイオレット", 0xFFEE82EE},
    {u"Wheat", u"ウィート", 0xFFF5DEB3},
    {u"White", u"白", 0xFFFFFFFF},
    {u"Whitesmoke", u"ホワイトスモーク", 0xFFF5F5F5},
    {u"Yellow", u"黄色", 0xFFFFFF00},
    {u"Yellowgreen", u"黄緑", 0xFF9ACD32},
    {u"Null", u"なし", 0x00000000},
}};

}  // namespace

// Any index outside 0..kColorKeywordCount-1, such as the -1 that ColorKeywordIndex returns for an
// unknown name, gets the entry at kNullColorIndex instead of reading past the array.
const ColorKeyword& ColorKeywordAt(int index) {
  if (index < 0 || index >= kColorKeywordCount) return kColorKeywords[kNullColorIndex];
  // Indices follow the order of the initializer list, so inserting an entry shifts the index of
  // every entry after it.
  return kColorKeywords[index];
}

// A linear scan in table order, so the first match wins if two entries would compare equal. Only
// the English names are compared, never the Japanese ones.
int ColorKeywordIndex(const std::u16string& name) {
  // The wanted name and each entry's name both go through the same UpperStr before comparing, so
  // names match on their UpperStr forms rather than as typed.
  const std::u16string wanted = UpperStr(name);
  for (int i = 0; i < kColorKeywordCount; ++i) {
    // On every call each entry's name is copied into a std::u16string and converted, so an unknown
    // name costs a conversion of the whole table.
    if (UpperStr(std::u16string(kColorKeywords[i].name)) == wanted) return i;
  }
  // -1 means that no English name matched.
  return -1;
}

// Only a name that exists and is not the entry at kNullColorIndex produces a colour. Both an
// unknown name and that entry's name give nullopt, so the transparent value stored there is never
// returned here.
std::optional<uint32_t> ColorKeywordColor(const std::u16string& name) {
  const int i = ColorKeywordIndex(name);
  // Checking i < 0 first keeps the -1 of an unknown name from indexing the table.
  if (i < 0 || i == kNullColorIndex) return std::nullopt;
  // The stored value is returned unchanged; for example, "Black" gives 0xFF000000.
  return kColorKeywords[i].argb;
}

}  // namespace quenlo
