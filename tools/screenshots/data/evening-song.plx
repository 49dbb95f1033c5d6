{"title":"Evening Song","lyricist":"Ann Writer","composer":"","bpm":96,"lines":[
{"lyrics":"And the day is gone","chords":[{"symbol":"Ab","charIndex":1},{"symbol":"Am7","charIndex":18}]},
{"lyrics":"The lamps are lit along the road","chords":[{"symbol":"Db","charIndex":0},{"symbol":"Eb","charIndex":14}]},
{"lyrics":"Chorus","chords":[]},
{"lyrics":"Sing it low and sing it slow","chords":[{"symbol":"Ab","charIndex":0},{"symbol":"Fm","charIndex":16}]},
{"lyrics":"Till the morning comes around","chords":[{"symbol":"Db","charIndex":0},{"symbol":"Eb","charIndex":19}]},
{"lyrics":"And the river carries home","chords":[{"symbol":"Am7","charIndex":4},{"symbol":"Ab","charIndex":20}]}
],"layout":{"lyricsFontSize":14,"lineSpacing":4,"marginPreset":1,"twoColumns":false}}
