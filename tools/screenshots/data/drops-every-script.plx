{"title":"Drops in every script","lyricist":"","composer":"","bpm":120,"lines":[
{"lyrics":"hello world","chords":[]},
{"lyrics":"שלום עולם","chords":[]},
{"lyrics":"مرحبا بالعالم","chords":[]},
{"lyrics":"สวัสดี เพื่อน","chords":[]},
{"lyrics":"नमस्ते दुनिया","chords":[]}
],"layout":{"lyricsFontSize":14,"lineSpacing":4,"marginPreset":1,"twoColumns":false}}
