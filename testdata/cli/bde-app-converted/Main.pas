unit Main;

interface

uses
  Windows, Messages, SysUtils, Variants, Classes, Graphics, Controls, Forms,
  Dialogs, StdCtrls, ExtCtrls, Grids, DBGrids, DBCtrls, Mask, DB, DBTables, DBAccess, VRX, MemDS, VRXError;

type
  TfrmMain = class(TForm)
    pnlTop: TPanel;
    lblSearch: TLabel;
    edtSearch: TEdit;
    btnSearch: TButton;
    grdCustomers: TDBGrid;
    pnlBottom: TPanel;
    lblPhone: TLabel;
    lblCount: TLabel;
    dbePhone: TDBEdit;
    navCustomers: TDBNavigator;
    btnOrders: TButton;
    qryCustCount: TVRXQuery;
    procedure FormCreate(Sender: TObject);
    procedure btnSearchClick(Sender: TObject);
    procedure btnOrdersClick(Sender: TObject);
  private
    procedure UpdateCount;
  end;

var
  frmMain: TfrmMain;

implementation

uses
  DataMod, Orders;

{$R *.dfm}

procedure TfrmMain.FormCreate(Sender: TObject);
begin
  dmOrders.OpenCustomers('%');
  UpdateCount;
end;

procedure TfrmMain.UpdateCount;
begin
  { qryCustCount is a plain TVRXQuery of its own: counting through the
    live TVRXQuery of the data module would fetch every customer }
  qryCustCount.Close;
  qryCustCount.Open;
  lblCount.Caption := Format('%d customers', [qryCustCount.Fields[0].AsInteger]);
end;

procedure TfrmMain.btnSearchClick(Sender: TObject);
begin
  try
    dmOrders.OpenCustomers(Trim(edtSearch.Text) + '%');
  except
    on E: EVRXError do
      MessageDlg('The customer list could not be read.'#13#10 + E.Message,
        mtError, [mbOK], 0);
  end;
end;

procedure TfrmMain.btnOrdersClick(Sender: TObject);
begin
  if not dmOrders.qryCustomers.IsEmpty then
    frmOrders.ShowModal;
end;

end.
