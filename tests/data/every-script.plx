{"title":"Every Script","lyricist":"Tour Writer","composer":"","bpm":120,"lines":[
{"lyrics":"Café crème, naïve e\u0301toile","chords":[{"symbol":"C","charIndex":0},{"symbol":"G","charIndex":12},{"symbol":"Am","charIndex":24}]},
{"lyrics":"Привет, как дела сегодня","chords":[{"symbol":"Dm","charIndex":0},{"symbol":"F","charIndex":12},{"symbol":"C","charIndex":23}]},
{"lyrics":"Καλημέρα κόσμε μου","chords":[{"symbol":"E","charIndex":0},{"symbol":"A","charIndex":9},{"symbol":"B7","charIndex":17}]},
{"lyrics":"안녕하세요 친구들","chords":[{"symbol":"C","charIndex":0},{"symbol":"G","charIndex":4},{"symbol":"F","charIndex":8}]},
{"lyrics":"你好世界 我爱音乐","chords":[{"symbol":"C","charIndex":0},{"symbol":"G","charIndex":5},{"symbol":"F","charIndex":8}]},
{"lyrics":"歌は好き","chords":[{"symbol":"C","charIndex":0},{"symbol":"G","charIndex":3}]},
{"lyrics":"うた！？〜♪ ｶﾀｶﾅ ＡＢＣ","chords":[{"symbol":"C","charIndex":0},{"symbol":"G","charIndex":4},{"symbol":"F","charIndex":13}]},
{"lyrics":"नमस्ते दुनिया","chords":[{"symbol":"C","charIndex":0},{"symbol":"G","charIndex":7},{"symbol":"F","charIndex":12}]},
{"lyrics":"สวัสดีครับ เพื่อน","chords":[{"symbol":"C","charIndex":0},{"symbol":"G","charIndex":11},{"symbol":"F","charIndex":16}]},
{"lyrics":"שלום עולם יפה","chords":[{"symbol":"C","charIndex":0},{"symbol":"G","charIndex":5},{"symbol":"F","charIndex":12}]},
{"lyrics":"مرحبا بالعالم","chords":[{"symbol":"C","charIndex":0},{"symbol":"G","charIndex":6},{"symbol":"F","charIndex":12}]},
{"lyrics":"Emoji 😀🎸 and ♯ ♭","chords":[{"symbol":"F♯m","charIndex":0},{"symbol":"B♭","charIndex":6},{"symbol":"C","charIndex":16}]},
{"lyrics":"No font has \uE000 this","chords":[{"symbol":"C","charIndex":12}]}
],"lyricsFontSize":14.0,"lineSpacing":10.0,"marginPreset":1,"twoColumns":false}
