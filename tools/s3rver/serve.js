'use strict';
// Starts s3rver for the tests on 127.0.0.1 and a port the system chooses, then prints
// "PORT <n>" on its own line. It stops when its standard input closes, so a test process that
// dies never leaves a server behind.
//
//   node serve.js DIRECTORY BUCKET...
// The credentials it accepts come from S3RVER_ACCESS_KEY_ID / S3RVER_SECRET_ACCESS_KEY in the
// environment (never on the command line).
const path = require('path');
const S3rver = require(path.join(__dirname, 'node_modules', 's3rver'));
const AWSAccount = require(path.join(__dirname, 'node_modules', 's3rver', 'lib', 'models', 'account'));

const [directory, ...buckets] = process.argv.slice(2);
if (!directory) {
  process.stderr.write('usage: node serve.js DIRECTORY BUCKET...\n');
  process.exit(2);
}
const id = process.env.S3RVER_ACCESS_KEY_ID;
const secret = process.env.S3RVER_SECRET_ACCESS_KEY;
if (id && secret) AWSAccount.DUMMY_ACCOUNT.createKeyPair(id, secret);

const server = new S3rver({
  address: '127.0.0.1',
  port: 0,
  silent: true,
  directory,
  vhostBuckets: false,
  configureBuckets: buckets.map(name => ({ name })),
});

server.run((err, address) => {
  if (err) {
    process.stderr.write(`s3rver: ${err.message}\n`);
    process.exit(1);
  }
  process.stdout.write(`PORT ${address.port}\n`);
});

process.stdin.on('data', () => {});
process.stdin.on('end', () => server.close(() => process.exit(0)));
process.stdin.resume();
