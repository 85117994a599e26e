// The page's words in Japanese or English, by the browser's language.

const WORDS = {
  en: {
    old: 'OLD', new: 'NEW', open: 'Open…', empty: 'no drawing',
    highlight: 'Highlight', overlay: 'Overlay',
    hint: 'Drop two Jw_cad drawings (.jww) here, or open them above. Nothing leaves your computer.',
    unchanged: 'unchanged', removed: 'removed', added: 'added', changed: 'changed',
    notRead: (name) => `${name}: not a Jw_cad drawing, or too damaged to read; the slot keeps what it showed`,
    partial: (name) => `${name}: the drawing stopped early; showing what was read`,
    failed: (what) => `${what} failed`,
    drawn: (ms) => `drawn in ${ms} ms`,
    noDifferences: 'No differences.',
    ownPens: 'Null (own pens)',
    export: 'Export',
    otherOrigin: (url) => `${url}: only drawings of this page's own server are opened`,
    notFetched: (url, why) => `${url}: cannot be fetched (${why})`,
  },
  ja: {
    old: '旧', new: '新', open: '参照…', empty: '図面なし',
    highlight: '強調表示', overlay: '重ね表示',
    hint: '2つの Jw_cad 図面 (.jww) をここにドロップするか、上で開いてください。図面はこのコンピューターから出ません。',
    unchanged: '変更なし', removed: '削除', added: '追加', changed: '変更',
    notRead: (name) => `${name}: Jw_cad 図面でないか、壊れていて読めません（表示は変わりません）`,
    partial: (name) => `${name}: 図面が途中で終わっています。読めた部分を表示します`,
    failed: (what) => `${what} に失敗しました`,
    drawn: (ms) => `描画完了：${ms} ms`,
    noDifferences: '違いはありません。',
    ownPens: 'Null（図面の色）',
    export: '書き出し',
    otherOrigin: (url) => `${url}: このページのサーバー以外の図面は開きません`,
    notFetched: (url, why) => `${url}: 取得できません (${why})`,
  },
};

export const lang = (navigator.language || 'en').toLowerCase().startsWith('ja') ? 'ja' : 'en';
export const t = WORDS[lang];

// Fills every element marked data-text with its word.
export function translatePage() {
  document.documentElement.lang = lang;
  for (const el of document.querySelectorAll('[data-text]')) {
    const w = t[el.dataset.text];
    if (typeof w === 'string') el.textContent = w;
  }
}
