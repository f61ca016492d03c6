// A room server that a test works by hand: node server.js current|legacy [<key file> <certificate file>]
// It prints its port, then a line for each thing that it receives, and takes one command on each line of its input.
// Payloads are hexadecimal for the current server and JSON for the legacy one.
const fs = require('fs');
const readline = require('readline');

const [kind, key, cert] = process.argv.slice(2);
const legacy = kind === 'legacy';
const web = key ? require('https').createServer({key: fs.readFileSync(key), cert: fs.readFileSync(cert)})
                : require('http').createServer();
const io = legacy
  ? require('socket.io-legacy').listen(web, {log: false, 'flash policy server': false, 'heartbeat interval': 0.2, 'heartbeat timeout': 2})
  : new (require('socket.io').Server)(web, {allowEIO3: true, pingInterval: 200, pingTimeout: 1800});
const game = io.of('/gameserver');

const show = (value) => legacy ? JSON.stringify(value) : value.toString('hex');
const args = (payload) => !payload ? [] : [legacy ? JSON.parse(payload) : Buffer.from(payload, 'hex')];

let player;
const waiting = [];
game.on('connection', (socket) => {
  player = socket;
  socket.on('request', (request, acknowledge) => {
    waiting.push(acknowledge);
    console.log(show(request));
  });
  socket.on('message', (message) => console.log(show(message)));
  socket.on('disconnect', () => console.log('left'));
  if (legacy) socket.emit('1', {id: 'welcome'});
});

const commands = {
  answer: (position, payload) => waiting.splice(Number(position), 1)[0](...args(payload)),
  push: (event, payload) => player.emit(event, ...args(payload)),
  // Any bytes as one WebSocket frame, past the library's own encoder.
  raw: (form, hex) => {
    const bytes = Buffer.from(hex, 'hex');
    if (legacy) io.transports[player.id]?.write(bytes.toString());
    else player.conn.transport.socket?.send(form === 'binary' ? bytes : bytes.toString(), () => {});
  },
  kick: () => player.disconnect(),
  crash: () => process.exit(),
  refuse: () => { game.use((socket, next) => next(new Error('full'))); console.log('ready'); },
  stall: () => { game.use(() => {}); console.log('ready'); },
  outlastHeartbeat: () => setTimeout(() => console.log('still here'), 2600),
};

readline.createInterface({input: process.stdin})
  .on('line', (line) => {
    const [command, target, ...payload] = line.split(' ');
    commands[command](target, payload.join(' '));
  })
  .on('close', () => process.exit());
web.listen(0, '127.0.0.1', () => console.log(web.address().port));
