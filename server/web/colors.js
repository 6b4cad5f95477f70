// The app's session colours (its src/stats/SessionColors.cpp), copied because the server shares no
// code with the app: keep the two tables alike. Index 10 is the default; any index outside 1..15 is
// drawn and counted as 10, as the app draws it.
const TABLE = [
  ["#FFDAFC", "Blush"], ["#FF9BE4", "Pink"], ["#FF0067", "Raspberry"], ["#9F8AFF", "Lavender"],
  ["#3A007B", "Indigo"], ["#3B45FF", "Blue"], ["#649FFF", "Sky"], ["#00FAFF", "Aqua"],
  ["#86FF97", "Mint"], ["#A5C3A5", "Sage"], ["#005E10", "Forest"], ["#ECFFC4", "Lime"],
  ["#FFC57C", "Apricot"], ["#BC6500", "Amber"], ["#FF6161", "Coral"],
];

export const DEFAULT_COLOR = 10;

export function colorIndex(value) {
  return Number.isInteger(value) && value >= 1 && value <= TABLE.length ? value : DEFAULT_COLOR;
}

export const colorHex = (index) => TABLE[colorIndex(index) - 1][0];
export const colorName = (index) => TABLE[colorIndex(index) - 1][1];
